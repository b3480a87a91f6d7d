#pragma once
// Configuration "gameplay": input and help-hint numbers.
#include <cstdint>
#include <optional>
#include <string>

#include "application/settings/InputType.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Config {

struct GamePlayConfig {
    /// Input kind given to a new installation's settings ("inputType", as its number). 0 when unset.
    Infrastructure::Settings::InputType InputType = static_cast<Infrastructure::Settings::InputType>(0);
    /// The automatic help hint is on ("enableAutoHelp").
    bool EnableAutoHelp = false;
    /// Seconds before the first help hint ("delayShowHelp").
    std::int32_t DelayShowHelp = 0;
    /// Seconds before each later help hint ("nextDelayShowHelp").
    std::int32_t NextDelayShowHelp = 0;
};

/// Missing members keep their defaults; a member of the wrong kind throws.
void from_json(const Infrastructure::Serialization::Json& j, GamePlayConfig& config);
void to_json(Infrastructure::Serialization::Json& j, const GamePlayConfig& config);
/// Why a downloaded "gameplay" may not replace the one in use (not this configuration, or an input
/// kind other than 1 to 3, a help delay outside 0 to 3600 seconds); nothing when it may.
std::optional<std::string> CheckDownload(const Infrastructure::Serialization::Json& j, const GamePlayConfig& config);

}  // namespace Kestrum::Config
