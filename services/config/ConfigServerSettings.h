#pragma once
// Where the configuration files are fetched from. Read from the built-in resource
// "Settings/ConfigServer" ({"baseAddress": "...", "connectTimeoutSeconds": 10, "timeoutSeconds": 30});
// the environment variable KESTRUM_CONFIG_SERVER, when set, replaces the base address
// (set it to an empty value to run without a server). An empty base address means no server.
#include <string>

#include "engine/net/WebRequest.h"

namespace Kestrum::Config {

struct ConfigServerSettings {
    /// Scheme and host (and an optional path) below which "configs/kestrum/" lies; empty: no server.
    std::string baseAddress;
    /// Connect and total time-outs of each download.
    Engine::WebRequestSettings request{};

    /// The shipped settings with the environment's override applied.
    static ConfigServerSettings Load();
};

}  // namespace Kestrum::Config
