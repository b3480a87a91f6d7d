#pragma once
// Application-wide settings and facts in the style of component engines.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Rect.h"

namespace Kestrum::Engine {

enum class RuntimePlatform { LinuxPlayer, Android };

enum class SystemLanguage {
    English,
    Russian,
    German,
    French,
    Spanish,
    Portuguese,
    Italian,
    Chinese,
    Japanese,
    Korean,
    Turkish,
    Polish,
    Ukrainian,
    Dutch,
    Unknown
};

/// The language's English name ("English", "Russian", ...).
std::string ToString(SystemLanguage language);

class Application {
public:
    /// The frame rate the window loop aims for; -1 means the platform default.
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    static bool isPlaying() { return true; }
    static RuntimePlatform platform();
    /// The game's version: the project version of the build (CMakeLists.txt).
    static const std::string& version();
    static const std::filesystem::path& persistentDataPath() { return _dataPath; }
    /// From the environment's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); English when unknown.
    static SystemLanguage systemLanguage();
    /// Tests and the command line can set the language the game sees.
    static void SetSystemLanguageOverride(SystemLanguage language) { _languageOverride = static_cast<int>(language); }
    static void ClearSystemLanguageOverride() { _languageOverride = -1; }
    /// Asks the engine to end the run after this frame.
    static void Quit(int exitCode = 0);
    /// Asks the platform to open an address (a web page, the store's page of the game). Only
    /// addresses with a scheme the game uses (http, https, market) are passed on, and only with a
    /// window: a headless run records the request and opens nothing. False when refused.
    static bool OpenURL(const std::string& url);
    /// The addresses asked for so far, opened or not (tests and the log read them).
    static const std::vector<std::string>& requestedUrls() { return _requestedUrls; }
    static void ClearRequestedUrls() { _requestedUrls.clear(); }

    /// Raised when the app is sent to the background (true) or comes back (false).
    static inline Event<bool> PauseChanged;
    static inline Event<bool> FocusChanged;

private:
    friend class Engine;
    static inline int _targetFrameRate = -1;
    static inline std::filesystem::path _dataPath;
    static inline int _languageOverride = -1;
    static inline std::vector<std::string> _requestedUrls;
};

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static int sleepTimeout() { return _sleepTimeout; }
    static void SetSleepTimeout(int value);
    /// The game's screen in pixels: the whole window, or the portrait column a wide window shows it in.
    static int width() { return _width; }
    static int height() { return _height; }
    /// Pixels from the window's left edge to the game's screen (0 unless the window is wider than portrait).
    static int offsetX() { return _offsetX; }
    /// The game is made for portrait phones: a window wider than a 3:4 tablet shows it in a centred
    /// column of a phone's 9:16 shape, at the size a portrait phone would.
    /// Without `portraitColumn` the screen is the whole window.
    static void FitToWindow(int windowWidth, int windowHeight, bool portraitColumn = true);
    /// Dots per inch; 0 when unknown.
    static float dpi() { return _dpi; }
    /// The part of the screen free of notches and system bars, in pixels with y = 0 at the bottom;
    /// the whole screen where the platform reports nothing (desktop).
    static Rect safeArea() {
        return _hasSimulatedSafeArea ? _simulatedSafeArea
                                     : Rect(0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height));
    }
    /// Tests and development runs can pretend to have a notch.
    static void SetSimulatedSafeArea(const Rect& area) {
        _simulatedSafeArea = area;
        _hasSimulatedSafeArea = true;
    }
    static void ClearSimulatedSafeArea() { _hasSimulatedSafeArea = false; }

private:
    friend class Engine;
    static inline bool _hasSimulatedSafeArea = false;
    static inline Rect _simulatedSafeArea;
    static inline int _sleepTimeout = 0;
    static inline int _width = 540;
    static inline int _height = 960;
    static inline int _offsetX = 0;
    static inline float _dpi = 0.0f;
};

}  // namespace Kestrum::Engine
