/*
 * Answers questions about the platform, version and language, and passes requests to quit, open an
 * address or keep the display awake on to the engine or SDL. State lives in static members, so
 * most calls work before an engine exists: quitting then does nothing, and an address is only
 * recorded. The window's size goes through FitToWindow, which sets the width, height and left
 * offset that the rest of the game reads as its screen.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <SDL.h>

#include "engine/app/Engine.h"
#include "engine/app/ProjectVersion.h"
#include "engine/core/Log.h"

namespace Kestrum::Engine {

std::string ToString(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::German: return "German";
        case SystemLanguage::French: return "French";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Polish: return "Polish";
        case SystemLanguage::Ukrainian: return "Ukrainian";
        case SystemLanguage::Dutch: return "Dutch";
        case SystemLanguage::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

RuntimePlatform Application::platform() {
#ifdef __ANDROID__
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

void Screen::FitToWindow(int windowWidth, int windowHeight, bool portraitColumn) {
    int width = windowWidth;
    // Cross-multiplied to compare with 3:4 in whole numbers; exactly 3:4 still fills the window.
    // Adding 8 before dividing by 16 rounds to nearest: 1920 x 1080 gives 9728 / 16 = 608 pixels,
    // with an offset of (1920 - 608) / 2 = 656.
    if (portraitColumn && windowWidth * 4 > windowHeight * 3)
        width = std::min(windowWidth, (windowHeight * 9 + 8) / 16);
    // At least 1, so a zero-width window cannot give a zero divisor for an aspect ratio; the
    // height is stored unchanged.
    _width = std::max(width, 1);
    _height = windowHeight;
    _offsetX = (windowWidth - _width) / 2;
}

const std::string& Application::version() {
    static const std::string v = ProjectVersion;
    return v;
}

SystemLanguage Application::systemLanguage() {
    if (_languageOverride >= 0) return static_cast<SystemLanguage>(_languageOverride);
    std::string code;
    // The first variable with a usable value wins; empty ones and the plain "C" and "POSIX"
    // locales name no language and are passed over.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(var); v && *v && std::string_view(v) != "C" && std::string_view(v) != "POSIX") {
            code = v;
            break;
        }
    }
    // "de_DE.UTF-8" becomes "de". An empty code gives an empty prefix, which matches no entry.
    std::string lang = code.substr(0, 2);
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"en", SystemLanguage::English},   {"ru", SystemLanguage::Russian}, {"de", SystemLanguage::German},
        {"fr", SystemLanguage::French},    {"es", SystemLanguage::Spanish}, {"pt", SystemLanguage::Portuguese},
        {"it", SystemLanguage::Italian},   {"zh", SystemLanguage::Chinese}, {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},    {"tr", SystemLanguage::Turkish}, {"pl", SystemLanguage::Polish},
        {"uk", SystemLanguage::Ukrainian}, {"nl", SystemLanguage::Dutch},
    };
    for (auto& [prefix, language] : table)
        if (lang == prefix) return language;
    // English stands in only when no variable named a locale; a locale missing from the table
    // gives Unknown.
    return code.empty() ? SystemLanguage::English : SystemLanguage::Unknown;
}

void Application::Quit(int exitCode) {
    if (Engine::Instance()) Engine::Instance()->Quit(exitCode);
}

bool Application::OpenURL(const std::string& url) {
    const auto scheme = url.substr(0, url.find(':'));
    // The separate colon test matters: without a colon, substr returns the whole string, so a bare
    // "http" would pass as a scheme. The comparison is case-sensitive.
    const bool known =
        url.find(':') != std::string::npos && (scheme == "http" || scheme == "https" || scheme == "market");
    if (!known || url.find_first_of(" \t\r\n") != std::string::npos) {
        Log::Error("[Application] Refused to open the address {0}", url);
        return false;
    }
    // Recorded before the attempt, so the list includes addresses the platform fails to open but
    // not refused ones.
    _requestedUrls.push_back(url);
    Engine* engine = Engine::Instance();
    if (!engine || engine->options().headless()) {
        Log::Info("[Application] Would open {0} (no window)", url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("[Application] The platform could not open {0}: {1}", url, SDL_GetError());
        return false;
    }
    return true;
}

void Screen::SetSleepTimeout(int value) {
    _sleepTimeout = value;
    // The value is kept either way, but SDL's screen saver calls need the video subsystem running.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (value == NeverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

}  // namespace Kestrum::Engine
