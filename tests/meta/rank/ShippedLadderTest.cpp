// The ladder the game ships: at least ten ranks, each named in every language of the game, each
// with its icon; the icons are the pictures kestrum-rank-icons draws, byte for byte.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "application/localization/LocalizationManager.h"
#include "engine/resources/Resources.h"
#include "meta/rank/PlayerRankAssetsConfig.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

namespace fs = std::filesystem;
using Features::PlayerRank::PlayerRankAssetsConfig;
using Infrastructure::Localization::LocalizationManager;

// Reads in binary mode, so no line ending is translated and the comparison is truly by byte. A
// file that can't be opened gives an empty string and no error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path Source = KESTRUM_SOURCE_DIR;

class ShippedLadderTest : public EngineFixture {};

TEST_F(ShippedLadderTest, TenRanksOrMoreEachNamedInEveryLanguageWithAnIconAndRisingRequirements) {
    auto asset = Engine::Resources::LoadJson("AssetsConfig/PlayerRankAssetsConfig");
    // This has to stop the test, because the asset is dereferenced on the next line.
    ASSERT_TRUE(asset);
    const auto ladder = PlayerRankAssetsConfig::Read(*asset);
    ASSERT_GE(ladder.size(), 10u);
    LocalizationManager::Initialize("English");
    // Holds "language:name" pairs. Two languages may share a word, but two ranks may not share one
    // within a language, because the second insert fails.
    std::set<std::string> names;
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        const auto& rank = ladder[i];
        SCOPED_TRACE(rank.localizationRankNameKey);
        // A rank's stored index must equal its position in the list, so reordering the config
        // means renumbering it.
        EXPECT_EQ(rank.LevelConfig.RankIndex, static_cast<int>(i));
        EXPECT_GE(rank.LevelConfig.SetsRequired, 1);
        if (i > 0) {
            // Requirements may stay level but not drop: 3, 5, 5 passes and 3, 5, 4 doesn't.
            EXPECT_GE(rank.LevelConfig.SetsRequired, ladder[i - 1].LevelConfig.SetsRequired);
        }
        EXPECT_TRUE(fs::exists(Source / "content" / (rank.icon + ".png"))) << rank.icon;
        for (const auto& language : LocalizationManager::SupportedLanguages()) {
            // Switches the language of the whole localization manager, which is why English is put
            // back after the loop.
            LocalizationManager::SetLanguage(language.Language);
            const std::string name = LocalizationManager::Localize(rank.localizationRankNameKey);
            EXPECT_FALSE(name.empty()) << language.Language;
            // A name equal to its own key counts as untranslated.
            EXPECT_NE(name, rank.localizationRankNameKey) << language.Language;
            EXPECT_TRUE(names.insert(language.Language + ":" + name).second) << "two ranks named " << name;
        }
    }
    // Adding or dropping a language means changing this number too.
    EXPECT_EQ(LocalizationManager::SupportedLanguages().size(), 7u);
    LocalizationManager::SetLanguage("English");
    // A new player meets the first rank-up with the first model.
    EXPECT_EQ(ladder.front().LevelConfig.SetsRequired, 1);
}

TEST(ShippedRankIcons, TheToolDrawsTheCommittedIconsByteForByte) {
    TempDirectory dir;
    // The tool is looked for beside the test executable, so it must be built before this test can
    // pass.
    const fs::path tool = fs::path(KESTRUM_TEST_EXECUTABLE_DIR) / "kestrum-rank-icons";
    const std::string command = tool.string() + " '" + dir.Path().string() + "' '" +
                                (Source / "content/AssetsConfig/PlayerRankAssetsConfig.json").string() +
                                "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The exit code has a meaning only if the process ended normally, so WIFEXITED is asked first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    int icons = 0;
    // Goes through what the tool has just drawn, and each picture must have a committed file of
    // the same name.
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        const fs::path committed = Source / "content/Textures/RankIcons" / entry.path().filename();
        ASSERT_TRUE(fs::exists(committed)) << committed;
        EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(committed))
            << entry.path().filename() << " differs: run kestrum-rank-icons and commit";
        ++icons;
    }
    // An empty output folder would pass the loop without a single comparison, so the number drawn
    // is checked as well.
    EXPECT_GE(icons, 10);
}

}  // namespace
}  // namespace Kestrum::Tests
