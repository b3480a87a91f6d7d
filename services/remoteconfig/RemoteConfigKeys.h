#pragma once
// The remote values the game reads and the built-in resources that hold their defaults.
#include <array>

namespace Kestrum::Meta::RemoteConfig {

struct RemoteConfigKey {
    const char* key;
    const char* defaultResource;
};

inline constexpr std::array<RemoteConfigKey, 5> RemoteConfigKeys{{
    {"rank_feature_config", "LocalConfigs/PlayerRankLocalConfig"},
    {"christmas_event_config", "LocalConfigs/ChristmasEventLocalConfig"},
    {"models_config_v1", "LocalConfigs/ModelsLocalConfig"},
    {"AdsConfigs", "LocalConfigs/AdsLocalConfig"},
    {"lobby_config", "LocalConfigs/LobbyLocalConfig"},
}};

}  // namespace Kestrum::Meta::RemoteConfig
