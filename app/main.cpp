// Kestrum Bricks: reads the command line, starts the engine, registers the scenes and runs the loop.
#include <cstdio>

#include "app/scenes/GameScenes.h"
#if KESTRUM_DEVELOPMENT
#include "app/dev/DevelopmentScenes.h"
#endif
#include "engine/app/Engine.h"
#include "engine/core/Log.h"

// Returns 0 after printing help, 1 if the engine cannot start, and 2 for a bad command line or a
// first scene that is unknown or fails to load; otherwise the result of the loop.
int main(int argc, char** argv) {
    using namespace Kestrum::Engine;
    auto parsed = ParseCommandLine(argc, argv);
    // Help is checked before errors, so a request for it is answered even if parsing also failed.
    if (parsed.showHelp) {
        std::fputs(CommandLineHelp().c_str(), stdout);
        return 0;
    }
    if (!parsed.ok) {
        std::fprintf(stderr, "kestrum: %s\n\n%s", parsed.error.c_str(), CommandLineHelp().c_str());
        return 2;
    }
    Engine engine(parsed.options);
    if (!engine.Initialize()) {
        Log::Error("[Main] The engine could not start");
        return 1;
    }
    Kestrum::RegisterGameScenes(engine);
#if KESTRUM_DEVELOPMENT
    Kestrum::RegisterDevelopmentScenes(engine.world());
#endif
    std::string first = parsed.options.scene.empty() ? Kestrum::FirstSceneName() : parsed.options.scene;
    // Checked after all registrations, so that a mistyped name is answered with the full list of
    // scenes.
    if (!engine.world().HasScene(first)) {
        std::string names;
        for (const std::string& name : engine.world().SceneNames()) names += "\n  " + name;
        std::fprintf(stderr, "kestrum: there is no scene %s; the registered scenes are:%s\n", first.c_str(),
                     names.c_str());
        return 2;
    }
    if (!engine.world().LoadScene(first)) return 2;
    return engine.Run();
}
