/*
 * Reads the lobby's layout choice from JSON text. Load tries the remote value first, then the
 * built-in text, then the struct's defaults. It hands each text to Parse, which answers nullopt
 * for one it can't use, so that the next source gets its turn.
 */
#include "lobby/factory/LobbyConfig.h"

#include <nlohmann/json.hpp>

#include "application/links/Links.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::ApplicationState::LobbyState::Factory {

// A missing or null variant keeps VariantA, and a ConfigName that isn't a string is ignored; a
// variant of the wrong kind, such as 1.0 or true, rejects the whole text.
std::optional<LobbyConfig> LobbyConfig::Parse(const std::string& text, const std::string& source) {
    auto fail = [&](const std::string& why) -> std::optional<LobbyConfig> {
        Engine::Log::Error("[LobbyFactory] The lobby configuration from {0} can't be read: {1}", source, why);
        return std::nullopt;
    };
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests for.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    LobbyConfig config;
    if (auto it = json.find("ConfigName"); it != json.end() && it->is_string())
        config.ConfigName = it->get<std::string>();
    if (auto it = json.find("LobbyVariantType"); it != json.end()) {
        if (it->is_number_integer()) {
            const auto value = it->get<std::int64_t>();
            // Checked before narrowing: 4294967296 cut to 32 bits would be 0 and pass for
            // VariantA.
            if (value < INT32_MIN || value > INT32_MAX) return fail("\"LobbyVariantType\" is out of range");
            config.VariantType = static_cast<LobbyVariantType>(static_cast<std::int32_t>(value));
        } else if (it->is_string()) {
            auto parsed = ParseLobbyVariantType(it->get<std::string>());
            if (!parsed) return fail("\"LobbyVariantType\" names no layout");
            config.VariantType = *parsed;
        } else if (!it->is_null()) {
            return fail("\"LobbyVariantType\" is neither a number nor a name");
        }
    }
    return config;
}

LobbyConfig LobbyConfig::Load() {
    using Infrastructure::Links::FindLink;
    using Infrastructure::Links::IRemoteConfigLink;
    if (auto* remote = FindLink<IRemoteConfigLink>())
        if (auto text = remote->GetString(RemoteKey))
            if (auto config = Parse(*text, std::string("remote value ") + RemoteKey)) return *config;
    // No usable remote value: the default shipped with the game.
    if (auto text = Engine::Resources::LoadText(LocalConfigPath)) {
        if (auto config = Parse(*text, LocalConfigPath)) return *config;
    } else {
        Engine::Log::Error("[LobbyFactory] The lobby configuration {0} is missing", LocalConfigPath);
    }
    return LobbyConfig{};
}

}  // namespace Kestrum::ApplicationState::LobbyState::Factory
