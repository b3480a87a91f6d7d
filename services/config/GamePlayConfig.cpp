#include "services/config/GamePlayConfig.h"

#include <nlohmann/json.hpp>

#include "services/config/ConfigJsonFields.h"

namespace Kestrum::Config {

void from_json(const nlohmann::json& j, GamePlayConfig& config) {
    JsonFields::RequireObject(j, "GamePlayConfig");
    std::int32_t inputType = static_cast<std::int32_t>(config.InputType);
    JsonFields::Read(j, "inputType", inputType);
    config.InputType = static_cast<Infrastructure::Settings::InputType>(inputType);
    JsonFields::Read(j, "enableAutoHelp", config.EnableAutoHelp);
    JsonFields::Read(j, "delayShowHelp", config.DelayShowHelp);
    JsonFields::Read(j, "nextDelayShowHelp", config.NextDelayShowHelp);
}

void to_json(nlohmann::json& j, const GamePlayConfig& config) {
    j = nlohmann::json{{"inputType", static_cast<std::int32_t>(config.InputType)},
                       {"enableAutoHelp", config.EnableAutoHelp},
                       {"delayShowHelp", config.DelayShowHelp},
                       {"nextDelayShowHelp", config.NextDelayShowHelp}};
}

}  // namespace Kestrum::Config
