#pragma once
// The player's settings as stored values: volumes, the input scheme, the language and four
// switches. Readers watch a setting through its provider's ChangedEvent.
#include <string>

#include "application/settings/InputType.h"
#include "persistence/storage/IDataStorageService.h"
#include "persistence/storage/StoredBoolProvider.h"
#include "persistence/storage/StoredFloatProvider.h"
#include "persistence/storage/StoredIntEnumProvider.h"
#include "persistence/storage/StoredStringProvider.h"

namespace Kestrum::Infrastructure::Settings {

class SettingsManager {
public:
    /// Creates the providers, then initialises localization with the stored (or default) language.
    SettingsManager(Storage::IDataStorageService& dataStorageService, Settings::InputType defaultInputType);
    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    /// 0 to 1, "music_volume", default 0.8.
    Storage::StoredFloatProvider MusicVolume;
    /// 0 to 1, "sound_volume", default 1.
    Storage::StoredFloatProvider SoundVolume;
    /// "input_type", default the gameplay configuration's input kind.
    Storage::StoredIntEnumProvider<Settings::InputType> InputType;
    /// "language", default GetDefaultLanguage().
    Storage::StoredStringProvider Language;
    /// Shaking the device moves the bricks ("shake", default on); the game honours it only after the first-model
    /// tutorial.
    Storage::StoredBoolProvider Shake;
    /// "gravity", default off.
    Storage::StoredBoolProvider Gravity;
    /// "anti-aliasing", default off.
    Storage::StoredBoolProvider AntiAliasing;
    /// A symbol per colour family on the studs of loose bricks, ghosts and the instruction picture
    /// ("color_symbols", default off).
    Storage::StoredBoolProvider ColorSymbols;

    /// The device's language when the localization configuration offers it, else English.
    static std::string GetDefaultLanguage();
};

}  // namespace Kestrum::Infrastructure::Settings
