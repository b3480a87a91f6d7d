/*
 * Loads a shipped configuration's text as it is stored, without decoding it, and gives nullopt
 * when the resource is missing.
 */
#include "services/config/EmbeddedConfig.h"

#include "engine/resources/Resources.h"

namespace Kestrum::Config {

std::optional<EmbeddedConfig> EmbeddedConfig::Load(std::string_view resourcePath) {
    auto text = Engine::Resources::LoadText(resourcePath);
    if (!text) return std::nullopt;
    return EmbeddedConfig(std::move(*text));
}

}  // namespace Kestrum::Config
