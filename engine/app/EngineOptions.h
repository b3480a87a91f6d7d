#pragma once
// How the engine runs: the command line of the game turned into settings.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Kestrum::Engine {

enum class RunMode {
    Window,     ///< a real window with an OpenGL ES 3 context
    Offscreen,  ///< headless, rendering through EGL into an offscreen target
    NoRender,   ///< headless, no rendering at all (logic runs and tests)
};

struct EngineOptions {
    RunMode mode = RunMode::Window;
    /// Persistent data directory (preferences, caches, analytics). Empty: the default.
    std::filesystem::path dataDir;
    /// Frames to run before exiting with status 0; negative: until quit.
    long long frames = -1;
    std::string logFile;
    /// PNG written from the last frame.
    std::string screenshot;
    /// Offscreen: draw only the frame a screenshot is taken of (the game's --headless), not every frame.
    bool drawOnlyScreenshots = false;
    /// A window wider than portrait shows the screen as a centred phone-shaped column (the game's
    /// own runs; see Screen::FitToWindow). Off: the screen is the whole window.
    bool portraitColumn = false;
    /// Headless: the fixed frame rate (delta time = 1 / fps). Window: a frame-rate cap. 0: default.
    int fps = 0;
    /// Scene opened instead of the start scene (development scenes).
    std::string scene;
    bool autoplay = false;
    /// With autoplay: the run ends (status 0) once this many models are complete.
    int models = 1;
    /// With autoplay: a frame limit reached before the model is complete is a failure (status 1).
    bool mustFinish = false;
    /// The seed every random generator derives from; none: one from the system (logged at start).
    std::optional<std::uint64_t> seed;
    /// Catalogue model opened directly in the game scene (0: none), selected as the lobby would.
    int modelId = 0;
    /// Turns the player's "Colour symbols" setting on at start, as the settings window would (it stays stored).
    bool colorSymbols = false;
    int width = 540;
    int height = 960;
    /// Arguments the engine does not know; the game may read them.
    std::vector<std::string> extra;

    bool headless() const { return mode != RunMode::Window; }
};

/// The default data directory: $XDG_DATA_HOME/kestrum-bricks, else ~/.local/share/kestrum-bricks.
std::filesystem::path DefaultDataDirectory();

struct CommandLineResult {
    EngineOptions options;
    bool ok = true;
    bool showHelp = false;
    std::string error;
};

/// Reads the game's command line (see CommandLineHelp()).
CommandLineResult ParseCommandLine(int argc, const char* const* argv);
std::string CommandLineHelp();

}  // namespace Kestrum::Engine
