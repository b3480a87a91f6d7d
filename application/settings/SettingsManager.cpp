/*
 * Builds each setting as a stored value with its key and default, then starts localization in the
 * resulting language. The fallback language is the device's, provided the localization
 * configuration offers it.
 */
#include "application/settings/SettingsManager.h"

#include <algorithm>

#include "application/localization/LocalizationConfig.h"
#include "application/localization/LocalizationManager.h"
#include "engine/app/Application.h"

namespace Kestrum::Infrastructure::Settings {

SettingsManager::SettingsManager(Storage::IDataStorageService& dataStorageService, Settings::InputType defaultInputType)
    : MusicVolume(dataStorageService, "music_volume", 0.8f),
      SoundVolume(dataStorageService, "sound_volume", 1.0f),
      InputType(dataStorageService, "input_type", defaultInputType),
      Language(dataStorageService, "language", GetDefaultLanguage()),
      Shake(dataStorageService, "shake", true),
      Gravity(dataStorageService, "gravity", false),
      AntiAliasing(dataStorageService, "anti-aliasing", false),
      ColorSymbols(dataStorageService, "color_symbols", false) {
    // Language can be read here because members are constructed before the body runs.
    Localization::LocalizationManager::Initialize(Language.Value());
}

std::string SettingsManager::GetDefaultLanguage() {
    const std::string system = Engine::ToString(Engine::Application::systemLanguage());
    // With no configuration, or no entry spelled exactly like the system's name, the default
    // language is returned.
    if (auto config = Localization::LocalizationConfig::Load()) {
        const auto languages = config->SupportedLanguages();
        if (std::any_of(languages.begin(), languages.end(), [&](auto& entry) { return entry.Language == system; }))
            return system;
    }
    return Localization::LocalizationManager::DefaultLanguage;
}

}  // namespace Kestrum::Infrastructure::Settings
