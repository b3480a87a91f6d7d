#pragma once
// The lobby configuration: which layout the lobby uses. Read once per run from the remote value
// "lobby_config", whose shipped default is the built-in text "LocalConfigs/LobbyLocalConfig".
#include <optional>
#include <string>

#include "lobby/factory/LobbyVariantType.h"

namespace Kestrum::ApplicationState::LobbyState::Factory {

struct LobbyConfig {
    static constexpr const char* RemoteKey = "lobby_config";
    static constexpr const char* LocalConfigPath = "LocalConfigs/LobbyLocalConfig";

    /// "ConfigName": a label of the configuration.
    std::string ConfigName;
    /// "LobbyVariantType", its number or its name. Kept as read: a number that names no layout
    /// still chooses templates by the factory's rules.
    LobbyVariantType VariantType = LobbyVariantType::VariantA;

    /// A configuration text; nullopt with an error line naming `source` when it is not one.
    static std::optional<LobbyConfig> Parse(const std::string& text, const std::string& source);
    /// The remote value when there is a usable one, else the shipped default, else the built-in VariantA.
    static LobbyConfig Load();
};

}  // namespace Kestrum::ApplicationState::LobbyState::Factory
