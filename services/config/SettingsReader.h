#pragma once
// Reads one shipped settings file of the platform services ("Settings/Analytics", ...): a JSON
// object whose members override the caller's defaults. A missing file keeps every default quietly;
// a broken file or a member of the wrong kind keeps the defaults concerned, with an error line.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Kestrum::Config {

class SettingsReader {
public:
    explicit SettingsReader(std::string resourcePath);

    void Read(const char* member, std::string& value) const;
    void Read(const char* member, float& value) const;
    void Read(const char* member, int& value) const;

    /// The environment variable `name` when it is set (also when set to an empty value).
    static std::optional<std::string> Environment(const char* name);

private:
    const nlohmann::json* Find(const char* member) const;
    void WrongKind(const char* member, const char* expected) const;

    std::string _resourcePath;
    nlohmann::json _json;
};

}  // namespace Kestrum::Config
