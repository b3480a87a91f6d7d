/*
 * Converts the gameplay record to and from JSON and checks the numbers of a downloaded one.
 * Reading accepts any integer as the input kind, and the range is enforced separately by
 * CheckDownload. A new member therefore has to be added to reading, writing and the check's member
 * list alike.
 */
#include "services/config/GamePlayConfig.h"

#include "persistence/serialization/JsonFields.h"
#include "services/config/ConfigDownloadCheck.h"

namespace Kestrum::Config {

using Infrastructure::Serialization::Json;
using Infrastructure::Serialization::JsonFields;

void from_json(const Json& j, GamePlayConfig& config) {
    JsonFields::RequireObject(j, "GamePlayConfig");
    // Read through an integer that starts at the current value, so the field is unchanged when the
    // member is absent.
    std::int32_t inputType = static_cast<std::int32_t>(config.InputType);
    JsonFields::Get(j, "inputType", inputType);
    config.InputType = static_cast<Infrastructure::Settings::InputType>(inputType);
    JsonFields::Get(j, "enableAutoHelp", config.EnableAutoHelp);
    JsonFields::Get(j, "delayShowHelp", config.DelayShowHelp);
    JsonFields::Get(j, "nextDelayShowHelp", config.NextDelayShowHelp);
}

std::optional<std::string> CheckDownload(const Json& j, const GamePlayConfig&) {
    // Problem() refers into the temporary checker; returning by value copies it before the checker
    // is destroyed.
    return ConfigDownloadCheck(j)
        .Shape({"inputType", "enableAutoHelp", "delayShowHelp", "nextDelayShowHelp"})
        .Range("inputType", 1, 3)
        .Range("delayShowHelp", 0, 3600)
        .Range("nextDelayShowHelp", 0, 3600)
        .Problem();
}

void to_json(Json& j, const GamePlayConfig& config) {
    j = Json::object();
    j["inputType"] = static_cast<std::int32_t>(config.InputType);
    j["enableAutoHelp"] = config.EnableAutoHelp;
    j["delayShowHelp"] = config.DelayShowHelp;
    j["nextDelayShowHelp"] = config.NextDelayShowHelp;
}

}  // namespace Kestrum::Config
