#pragma once
// Values that can change the game without a release, each a JSON document under a key
// ("models_config_v1", "AdsConfigs", ...), with a default shipped in the game.
#include <string>

#include "engine/core/Task.h"

namespace Kestrum::Meta::RemoteConfig {

/// Where a value came from.
enum class ValueSource {
    Static,   ///< no value and no default: the text is empty
    Default,  ///< the default shipped with the game
    Remote,   ///< fetched from the server in this run
    Cached,   ///< the last good copy fetched in an earlier run
};

std::string ToString(ValueSource source);

struct RemoteConfigValue {
    std::string StringValue;
    ValueSource Source = ValueSource::Static;
};

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    /// Sets the defaults, fetches and activates; answers whether fresh values were activated.
    /// Values are served whatever the answer.
    virtual Engine::Task<bool> InitAsync() = 0;
    /// The value in force for `key`: fetched, else the last good copy, else the default.
    virtual RemoteConfigValue GetConfigValue(const std::string& key) const = 0;
};

}  // namespace Kestrum::Meta::RemoteConfig
