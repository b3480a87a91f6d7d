#pragma once
// The experiment values of this run. The keys, their defaults and flags are set on the component;
// at start each key takes the value recorded in the engine's preferences (plain, not encrypted)
// under its name, and those values hold for the whole run. Fetched values are recorded for the
// next runs: a key that is not re-initialised on every load keeps the first value a device got,
// and devices that played a version older than the experiments ("CurrentLanguage" is in their
// preferences) stay out of the "AB" experiments with the default values.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "services/experiments/ConfigKey.h"

namespace Kestrum::Meta::Experiments {

class ExperimentsClient;

class ExperimentsConfig final : public Engine::Component {
public:
    /// The keys with their defaults and flags (the shipped table unless changed before the start).
    std::vector<ConfigData> _defaultConfigData = ShippedDefaults();

    static std::vector<ConfigData> ShippedDefaults();

    /// Builds the values of this run from the preferences.
    void SetDefaultConfig();
    /// Records the fetched values in the preferences for the next runs.
    void SetValues(const ExperimentsClient& client);

    /// The value of `key` in this run; -1 when the key is not listed.
    static std::int32_t GetValue(ConfigKey key);
    /// Sets the value of every listed entry named `keyName` and records it in the preferences.
    static void SetValue(const std::string& keyName, std::int32_t value);
    static const std::vector<ConfigData>& ConfigDataList() { return _configDataList; }

private:
    static inline std::vector<ConfigData> _configDataList;
};

}  // namespace Kestrum::Meta::Experiments
