// Every model of the catalogue built to its end by the game's own autoplay, each in its own
// headless program (--no-render) opened straight on the model (--model), several at once, each
// bounded in frames, each as a returning player who has finished the first model's tutorial (so
// the box can be shaken). Every model is played with a fixed seed and, when tools/test hands one
// over in KESTRUM_AUTOPLAY_SEED (a new one each run, printed), with that seed too, so new stalls
// show. A run that stalls names the seed, the model, the step and the bricks it waited for.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "common/TempDirectory.h"

namespace Kestrum::Tests {
namespace {

namespace fs = std::filesystem;

const fs::path Bin = KESTRUM_TEST_EXECUTABLE_DIR;
/// The seed every run of the suite plays each model with.
constexpr std::uint64_t FixedSeed = 20240611;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

struct CatalogueModel {
    int id = 0;
    std::string name;
    int bricks = 0;
};

std::vector<CatalogueModel> ShippedCatalogue() {
    std::vector<CatalogueModel> models;
    auto config =
        nlohmann::json::parse(ReadFile(Bin / "content" / "LocalConfigs" / "ModelsLocalConfig.json"), nullptr, false);
    if (config.is_discarded()) return models;
    for (const auto& entry : config["ModelsConfigs"])
        models.push_back({entry.value("id", 0), entry.value("name", std::string()), entry.value("bricksCount", 0)});
    return models;
}

/// Whether the shipped advertising shows interstitials (between stages, on the way to the lobby).
bool ShippedInterstitialsOn() {
    auto config =
        nlohmann::json::parse(ReadFile(Bin / "content" / "LocalConfigs" / "AdsLocalConfig.json"), nullptr, false);
    return !config.is_discarded() && config.contains("interstitialsPoints") && !config["interstitialsPoints"].empty();
}

/// One program building one model; started at once, finished by Wait().
class ModelRun {
public:
    /// Plays `model` with `seed` on a copy of the saved game in `player` (none: a fresh one).
    ModelRun(const CatalogueModel& model, std::uint64_t seed, const fs::path& folder, const fs::path& player = {})
        : _model(model),
          _seed(seed),
          _log(folder / ("model-" + std::to_string(model.id) + "-" + std::to_string(seed) + ".log")) {
        const fs::path data = folder / ("data-" + std::to_string(model.id) + "-" + std::to_string(seed));
        if (!player.empty()) fs::copy(player, data, fs::copy_options::recursive);
        // A generous bound: a build takes about 140 frames a brick.
        const long long frames = 3000 + 400LL * model.bricks;
        const std::string command = (Bin / "kestrum").string() + " --no-render --autoplay --must-finish --seed " +
                                    std::to_string(seed) + " --model " + std::to_string(model.id) + " --frames " +
                                    std::to_string(frames) + " --data-dir " + Quote(data) + " --log-file " +
                                    Quote(_log) + " >/dev/null 2>&1";
        _pipe = popen(command.c_str(), "r");
    }
    ModelRun(const ModelRun&) = delete;
    ModelRun& operator=(const ModelRun&) = delete;

    /// Empty when the model was built to its end; otherwise what went wrong, from the run's log.
    std::string Wait() {
        if (!_pipe) return "could not be started";
        const int status = pclose(_pipe);
        _pipe = nullptr;
        const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const std::string log = ReadFile(_log);
        if (exitCode == 0 && log.find("[Autoplay] The model is complete") != std::string::npos) return "";
        std::string report = "exit status " + std::to_string(exitCode);
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.find("[Autoplay] Stuck") != std::string::npos ||
                line.find("[Autoplay] model ") != std::string::npos || line.find("ERROR") != std::string::npos)
                report += "\n    " + line;
        return report;
    }

    /// The run watched a house interstitial on its way (after Wait).
    bool WatchedInterstitial() const {
        return ReadFile(_log).find("[Autoplay] Watching a house interstitial ad") != std::string::npos;
    }
    const CatalogueModel& Model() const { return _model; }
    std::uint64_t Seed() const { return _seed; }
    fs::path DataDirectory() const {
        return _log.parent_path() / ("data-" + std::to_string(_model.id) + "-" + std::to_string(_seed));
    }

private:
    CatalogueModel _model;
    std::uint64_t _seed = 0;
    fs::path _log;
    FILE* _pipe = nullptr;
};

TEST(EveryModelAutoplay, EachCatalogueModelIsBuiltToItsEnd) {
    const std::vector<CatalogueModel> models = ShippedCatalogue();
    ASSERT_GE(models.size(), 30u);
    ASSERT_EQ(models.front().id, 60002);  // the tutorial's model
    std::vector<std::uint64_t> seeds = {FixedSeed};
    if (const char* given = std::getenv("KESTRUM_AUTOPLAY_SEED"); given && *given)
        seeds.push_back(std::strtoull(given, nullptr, 10));
    TempDirectory dir;
    // A player who has built the tutorial's first model: the save every other run starts from.
    {
        ModelRun first(models.front(), FixedSeed, dir.Path());
        const std::string problem = first.Wait();
        ASSERT_TRUE(problem.empty()) << "the first model: " << problem;
        fs::rename(first.DataDirectory(), dir.Path() / "player");
    }
    // Several programs at once, the biggest models first so that the last ones to finish are short.
    std::vector<std::pair<CatalogueModel, std::uint64_t>> queue;
    for (std::uint64_t seed : seeds)
        for (auto it = models.begin() + 1; it != models.end(); ++it) queue.emplace_back(*it, seed);
    std::stable_sort(queue.begin(), queue.end(),
                     [](const auto& a, const auto& b) { return a.first.bricks > b.first.bricks; });
    const std::size_t parallel = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
    std::deque<std::unique_ptr<ModelRun>> running;
    std::vector<std::string> failures;
    int withInterstitials = 0;
    auto finishOldest = [&] {
        std::string problem = running.front()->Wait();
        if (running.front()->WatchedInterstitial()) ++withInterstitials;
        const CatalogueModel& m = running.front()->Model();
        if (!problem.empty())
            failures.push_back("seed " + std::to_string(running.front()->Seed()) + ", model " + std::to_string(m.id) +
                               " \"" + m.name + "\" (" + std::to_string(m.bricks) + " bricks): " + problem +
                               "\n    again: tools/play --no-render --autoplay --seed " +
                               std::to_string(running.front()->Seed()) + " --model " + std::to_string(m.id));
        running.pop_front();
    };
    for (const auto& [model, seed] : queue) {
        if (running.size() >= parallel) finishOldest();
        running.push_back(std::make_unique<ModelRun>(model, seed, dir.Path(), dir.Path() / "player"));
    }
    while (!running.empty()) finishOldest();
    std::string all;
    for (const auto& f : failures) all += f + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << queue.size()
                                  << " runs did not build their model to its end:\n"
                                  << all;
    // The breaks between stages take frames and change the runs; the builds finish all the same.
    if (ShippedInterstitialsOn()) {
        EXPECT_GT(withInterstitials, 0) << "no run watched an interstitial, though the shipped advertising shows them";
    }
}

TEST(EveryModelAutoplay, AModelIdTheCatalogueLacksEndsTheRunAndNamesTheCatalogue) {
    TempDirectory dir;
    const auto log = dir.Path() / "play.log";
    FILE* pipe = popen(((Bin / "kestrum").string() + " --no-render --model 12345 --frames 600 --data-dir " +
                        Quote(dir.Path() / "data") + " --log-file " + Quote(log) + " >/dev/null 2>&1")
                           .c_str(),
                       "r");
    ASSERT_NE(pipe, nullptr);
    const int status = pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("[ApplicationStarter] --model 12345: the catalogue holds 60002, 60015"), std::string::npos)
        << text;
}

}  // namespace
}  // namespace Kestrum::Tests
