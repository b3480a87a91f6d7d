#pragma once
// Where the configuration files are fetched from. Read from the built-in resource
// "Settings/ConfigServer" ({"baseAddress": "...", "connectTimeoutSeconds": 10, "timeoutSeconds": 30,
// "maxBodyBytes": 1048576});
// the environment variable KESTRUM_CONFIG_SERVER, when set, replaces the base address
// (set it to an empty value to run without a server). An empty base address means no server.
#include <cstdint>
#include <string>

#include "engine/net/WebRequest.h"

namespace Kestrum::Config {

struct ConfigServerSettings {
    /// Scheme and host (and an optional path) below which "configs/kestrum/" lies; empty: no server.
    std::string baseAddress;
    /// Connect and total time-outs of each download, and the largest body taken (decompressed).
    Engine::WebRequestSettings request{};

    /// A configuration file is a few kilobytes: a megabyte is plenty and keeps start-up quick.
    static constexpr std::int64_t DefaultMaxBodyBytes = 1024 * 1024;

    /// The shipped settings with the environment's override applied.
    static ConfigServerSettings Load();
};

}  // namespace Kestrum::Config
