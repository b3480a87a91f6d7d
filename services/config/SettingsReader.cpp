/*
 * Parses one settings resource on construction, then copies single members into variables the
 * caller has already filled with defaults. Each Read goes through Find and assigns only when the
 * JSON kind fits, so otherwise the caller's variable is left untouched. After construction _json
 * is either an object or null, and a null one makes every lookup miss.
 */
#include "services/config/SettingsReader.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Config {

SettingsReader::SettingsReader(std::string resourcePath) : _resourcePath(std::move(resourcePath)) {
    auto text = Engine::Resources::LoadText(_resourcePath);
    if (!text) return;
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so is handled like an array or a bare number.
    _json = nlohmann::json::parse(*text, nullptr, false);
    if (!_json.is_object()) {
        Engine::Log::Error("[SettingsReader] {0} is not a JSON object; its defaults are used", _resourcePath);
        _json = nlohmann::json();
    }
}

const nlohmann::json* SettingsReader::Find(const char* member) const {
    if (!_json.is_object()) return nullptr;
    auto it = _json.find(member);
    return it == _json.end() ? nullptr : &*it;
}

void SettingsReader::WrongKind(const char* member, const char* expected) const {
    Engine::Log::Error("[SettingsReader] {0}: \"{1}\" is not {2}; its default is used", _resourcePath, member,
                       expected);
}

void SettingsReader::Read(const char* member, std::string& value) const {
    if (const auto* json = Find(member)) {
        if (json->is_string())
            value = json->get<std::string>();
        else
            WrongKind(member, "a text");
    }
}

void SettingsReader::Read(const char* member, float& value) const {
    if (const auto* json = Find(member)) {
        if (json->is_number())
            value = json->get<float>();
        else
            WrongKind(member, "a number");
    }
}

void SettingsReader::Read(const char* member, int& value) const {
    if (const auto* json = Find(member)) {
        // A member written as 2.0 is refused here, while the float overload takes both 2 and 2.0.
        if (json->is_number_integer())
            value = json->get<int>();
        else
            WrongKind(member, "a whole number");
    }
}

std::optional<std::string> SettingsReader::Environment(const char* name) {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
}

}  // namespace Kestrum::Config
