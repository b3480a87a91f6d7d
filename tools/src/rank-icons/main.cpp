// kestrum-rank-icons [output-folder]: draws the icon of every rank of the authored ladder
// (content/AssetsConfig/PlayerRankAssetsConfig.json) as a PNG, by default into
// content/Textures/RankIcons (run it from the repository's root and commit what it writes).
// Each rank's "icon" names its picture; the same ladder gives the same bytes on every run.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "RankIconPainter.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

using Kestrum::Engine::Log;
using Kestrum::Tools::RankIcons::RankIconPainter;

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "content/Textures/RankIcons";
    const std::filesystem::path ladderFile = argc > 2 ? argv[2] : "content/AssetsConfig/PlayerRankAssetsConfig.json";
    std::ifstream in(ladderFile);
    nlohmann::json ladder = nlohmann::json::parse(in, nullptr, false);
    if (!ladder.is_object() || !ladder.contains("RankData") || !ladder["RankData"].is_array()) {
        Log::Error("[RankIcons] {0} is not a ladder with a RankData list", ladderFile.string());
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("[RankIcons] Can't create {0}: {1}", folder.string(), error.message());
        return 1;
    }
    const auto& ranks = ladder["RankData"];
    const int count = static_cast<int>(ranks.size());
    for (int i = 0; i < count; ++i) {
        const std::string icon = ranks[static_cast<std::size_t>(i)].value("icon", std::string());
        const std::string name = std::filesystem::path(icon).filename().string();
        if (name.empty()) {
            Log::Error("[RankIcons] Rank {0} names no icon", i);
            return 1;
        }
        const auto picture = RankIconPainter::Paint(i, count);
        const std::string path = (folder / (name + ".png")).string();
        if (!Kestrum::Engine::WritePng(path, picture.rgba, picture.width, picture.height)) {
            Log::Error("[RankIcons] Can't write {0}", path);
            return 1;
        }
        Log::Info("[RankIcons] Wrote {0}", path);
    }
    return 0;
}
