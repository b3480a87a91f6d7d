#pragma once
// A configuration shipped with the game: built-in resource "EmbeddedConfigs/<file name>" holding
// the configuration in character-code text (tools/configs holds the readable JSON it is made from).
#include <optional>
#include <string>
#include <string_view>

namespace Kestrum::Config {

class EmbeddedConfig {
public:
    explicit EmbeddedConfig(std::string data) : _data(std::move(data)) {}
    const std::string& Data() const { return _data; }

    /// The asset at `resourcePath`, or nullopt when there is none.
    static std::optional<EmbeddedConfig> Load(std::string_view resourcePath);

private:
    std::string _data;
};

}  // namespace Kestrum::Config
