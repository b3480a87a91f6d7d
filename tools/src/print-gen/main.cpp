// kestrum-print-gen [output-folder]: writes every brick print as a PNG, by default into
// content/Textures/BricksPrints (run it from the repository's root and commit what it writes).
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "game/bricks/prints/BrickPrintGenerator.h"

using Kestrum::ApplicationState::GameState::Bricks::BrickPrintGenerator;
using Kestrum::Engine::Log;

int main(int argc, char** argv) {
    std::filesystem::path folder = argc > 1 ? argv[1] : "content/Textures/BricksPrints";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("[PrintGen] Can't create {0}: {1}", folder.string(), error.message());
        return 1;
    }
    for (const auto& name : BrickPrintGenerator::Names()) {
        auto image = BrickPrintGenerator::Generate(name);
        std::string path = (folder / (name + ".png")).string();
        if (!image || !Kestrum::Engine::WritePng(path, image->rgba, image->width, image->height)) {
            Log::Error("[PrintGen] Can't write {0}", path);
            return 1;
        }
        Log::Info("[PrintGen] Wrote {0}", path);
    }
    return 0;
}
