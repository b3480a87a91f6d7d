/*
 * Turns argv into a CommandLineResult and supplies the default directory and help text that go
 * with it. ParseCommandLine walks the arguments once, writes accepted values straight into the
 * options, and leaves at the first bad value with ok false and an error message. The run mode and
 * the data directory are settled after the loop, because they depend on everything that was
 * passed. A request for help is only flagged; printing it is left to the caller.
 */
#include "engine/app/EngineOptions.h"

#include <charconv>
#include <cstdlib>

namespace Kestrum::Engine {

// A variable that is set but empty counts as unset and falls through to the next choice. With
// neither usable, the directory lies under the current one, so it depends on where the program was
// started.
std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "kestrum-bricks";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "kestrum-bricks";
    return std::filesystem::current_path() / "kestrum-data";
}

// Built on every call, because the default directory it shows depends on the environment.
std::string CommandLineHelp() {
    return "Usage: kestrum [options]\n"
           "  --headless           run without a window; renders offscreen only the frame of a screenshot\n"
           "  --no-render          headless without any rendering\n"
           "  --data-dir DIR       persistent data directory (default: " +
           DefaultDataDirectory().string() +
           ")\n"
           "  --frames N           run N frames, then exit with status 0 (with --autoplay: or when the model is done)\n"
           "  --log-file FILE      append the log to FILE\n"
           "  --screenshot FILE    write a PNG of the last frame\n"
           "  --fps N              frame rate (headless: fixed step of 1/N s; default 60)\n"
           "  --scene NAME         open a registered scene directly (e.g. gallery)\n"
           "  --autoplay           the game plays itself\n"
           "  --models N           with --autoplay: end once N models are complete (default 1)\n"
           "  --must-finish        with --autoplay and --frames: frames running out first end with status 1\n"
           "  --seed N             the seed of every random generator (default: a new one, logged at start)\n"
           "  --model ID           open the game scene for that catalogue model\n"
           "  --color-symbols      turn the Colour symbols setting on (kept in the save)\n"
           "  --size WxH           window or offscreen size in pixels (default 540x960)\n"
           "  --help               this text\n";
}

namespace {
// True only if the whole text is one decimal number: from_chars stops at the first character it
// can't use, so 12a fails the end check. Empty text, a leading plus or space, and numbers too big
// for long long fail too. A minus is accepted, so callers check the range.
bool ParseInt(const std::string& text, long long& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}
// For an unsigned type from_chars takes no minus sign, so -1 is refused instead of wrapping to a
// huge number.
bool ParseUnsigned(const std::string& text, unsigned long long& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc{} && r.ptr == text.data() + text.size();
}
}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    auto& o = result.options;
    bool headless = false, noRender = false;
    // Returns a copy of the result, which still holds the options read before the bad one.
    auto fail = [&](std::string message) {
        result.ok = false;
        result.error = std::move(message);
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i onto the value, so the loop doesn't read it again as an option. False when the
        // option was the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            result.showHelp = true;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--no-render") {
            noRender = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--models") {
            if (!value(v) || !ParseInt(v, n) || n < 1 || n > 1000)
                return fail("--models needs a number of models from 1 to 1000");
            o.models = static_cast<int>(n);
        } else if (arg == "--must-finish") {
            o.mustFinish = true;
        } else if (arg == "--color-symbols") {
            o.colorSymbols = true;
        } else if (arg == "--model") {
            // The upper limit is the largest 32-bit int, so the cast below keeps the value.
            if (!value(v) || !ParseInt(v, n) || n <= 0 || n > 2147483647) return fail("--model needs a model id");
            o.modelId = static_cast<int>(n);
        } else if (arg == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a directory");
            o.dataDir = v;
        } else if (arg == "--frames") {
            // Zero is allowed and differs from the default of -1: Engine::Run then leaves before
            // its first Step.
            if (!value(v) || !ParseInt(v, n) || n < 0) return fail("--frames needs a number of frames");
            o.frames = n;
        } else if (arg == "--log-file") {
            if (!value(v)) return fail("--log-file needs a file");
            o.logFile = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a file");
            o.screenshot = v;
        } else if (arg == "--fps") {
            if (!value(v) || !ParseInt(v, n) || n <= 0 || n > 1000)
                return fail("--fps needs a frame rate from 1 to 1000");
            o.fps = static_cast<int>(n);
        } else if (arg == "--seed") {
            unsigned long long s = 0;
            if (!value(v) || !ParseUnsigned(v, s))
                return fail("--seed needs a whole number from 0 to 18446744073709551615");
            // The field is optional, so 0 is a real seed and Engine::Initialize doesn't replace it
            // with one from the system.
            o.seed = s;
        } else if (arg == "--scene") {
            if (!value(v)) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (arg == "--size") {
            if (!value(v)) return fail("--size needs WIDTHxHEIGHT");
            auto x = v.find('x');
            long long w = 0, h = 0;
            // For 540x960 the x is at index 3, which gives 540 and 960. 540x leaves an empty
            // height and 100x200x300 a height of 200x300; ParseInt refuses both.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 8192 || h > 8192)
                return fail("--size needs WIDTHxHEIGHT, for example 540x960");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            // An unknown argument is no error here. Its value, if it has one, is read as an
            // argument of its own.
            o.extra.push_back(arg);
        }
    }
    // --no-render wins over --headless, in whichever order they came.
    if (noRender)
        o.mode = RunMode::NoRender;
    else if (headless)
        o.mode = RunMode::Offscreen;
    // Nobody looks at the frames of a headless run: only a picture asked for is drawn.
    o.drawOnlyScreenshots = true;
    // The game is made for portrait phones, whatever shape the window has.
    o.portraitColumn = true;
    // Engine::Initialize opens no preferences when this is empty, so a run from the command line
    // gets the default here.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDirectory();
    return result;
}

}  // namespace Kestrum::Engine
