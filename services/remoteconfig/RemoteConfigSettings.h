#pragma once
// Where remote values and experiments are fetched from. Read from the built-in resource
// "Settings/RemoteConfig" ({"address": "...", "experimentsAddress": "..."}); the environment
// variables KESTRUM_REMOTE_CONFIG and KESTRUM_EXPERIMENTS, when set, replace the addresses. An
// empty address means the shipped defaults only. Downloads keep the configuration server's limits.
#include <string>

#include "engine/net/WebRequest.h"

namespace Kestrum::Meta::RemoteConfig {

struct RemoteConfigSettings {
    /// The full address of the remote values document; empty: shipped defaults only.
    std::string address;
    /// The full address of the experiment service; empty: experiments keep their defaults.
    std::string experimentsAddress;
    /// Time-outs (and limits) of each download: those of the configuration server.
    Engine::WebRequestSettings request{};

    static RemoteConfigSettings Load();
};

}  // namespace Kestrum::Meta::RemoteConfig
