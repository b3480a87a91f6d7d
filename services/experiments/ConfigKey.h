#pragma once
// The experiment keys; a key's name is also its name in the engine's preferences.
#include <cstdint>
#include <string>

namespace Kestrum::Meta::Experiments {

enum class ConfigKey : std::int32_t {
    TelvarEnabled = 0,
    AB_More_inter = 1,
    AB_Remove_type = 2,
    AB_Force_play = 3,
};

std::string ToString(ConfigKey key);

/// One experiment key with its value and whether every fetch may replace the recorded value.
struct ConfigData {
    ConfigKey _key = ConfigKey::TelvarEnabled;
    std::int32_t _value = 0;
    bool _initEveryLoad = false;
};

}  // namespace Kestrum::Meta::Experiments
