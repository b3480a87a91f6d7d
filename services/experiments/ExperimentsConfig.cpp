/*
 * Works with two lists: the component's _defaultConfigData supplies keys, defaults and flags, and
 * the static _configDataList holds the values in use. SetDefaultConfig fills the second from the
 * preferences and has to run before SetValues, which writes fetched values to the preferences but
 * not to the list in use. SetValue, by contrast, changes both the list and the preferences.
 */
#include "services/experiments/ExperimentsConfig.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/experiments/ExperimentsClient.h"

namespace Kestrum::Meta::Experiments {

using Engine::Log;
using Engine::PlayerPrefs;

std::vector<ConfigData> ExperimentsConfig::ShippedDefaults() {
    return {
        {ConfigKey::TelvarEnabled, 0, true},
        {ConfigKey::AB_More_inter, 0, false},
        {ConfigKey::AB_Remove_type, 0, false},
        {ConfigKey::AB_Force_play, 0, false},
    };
}

void ExperimentsConfig::SetDefaultConfig() {
    _configDataList.clear();
    for (const ConfigData& entry : _defaultConfigData)
        _configDataList.push_back(
            {entry._key, PlayerPrefs::GetInt(ToString(entry._key), entry._value), entry._initEveryLoad});
}

void ExperimentsConfig::SetValues(const ExperimentsClient& client) {
    for (ConfigData& entry : _defaultConfigData) {
        const std::string name = ToString(entry._key);
        // In the shipped table only TelvarEnabled gets past this line once it has a record.
        if (!entry._initEveryLoad && PlayerPrefs::HasKey(name)) continue;
        if (name.find("AB") != std::string::npos && PlayerPrefs::HasKey("CurrentLanguage")) {
            // Recording the default makes HasKey true, so a key without the reload flag is skipped
            // by the check above from then on.
            PlayerPrefs::SetInt(name, entry._value);
            Log::Info("Isn't new user");
            continue;
        }
        const std::int64_t fetched = client.GetLong(name, entry._value);
        // The range is tested in 64 bits before the cast; 3000000000, for example, leaves the
        // preference as it was.
        if (fetched < std::numeric_limits<std::int32_t>::min() || fetched > std::numeric_limits<std::int32_t>::max()) {
            Log::Warning("[ExperimentsConfig] {0} = {1} is out of range; it is not recorded", name, fetched);
            continue;
        }
        Log::Info("[ExperimentsConfig] {0} = {1}", name, fetched);
        entry._value = static_cast<std::int32_t>(fetched);
        PlayerPrefs::SetInt(name, entry._value);
    }
}

std::int32_t ExperimentsConfig::GetValue(ConfigKey key) {
    for (const ConfigData& entry : _configDataList)
        if (entry._key == key) return entry._value;
    // An entry whose value is -1 looks the same to the caller as an unlisted key.
    return -1;
}

void ExperimentsConfig::SetValue(const std::string& keyName, std::int32_t value) {
    for (ConfigData& entry : _configDataList) {
        if (ToString(entry._key) != keyName) continue;
        entry._value = value;
        PlayerPrefs::SetInt(keyName, value);
    }
}

}  // namespace Kestrum::Meta::Experiments
