/*
 * Loads the addresses from a JSON resource, starting with an empty set and filling in only the
 * fields that can be read.
 */
#include "application/settings/ExternalLinks.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Infrastructure::Settings {

ExternalLinks ExternalLinks::Load() {
    ExternalLinks links;
    auto json = Engine::Resources::LoadJson(ResourcePath);
    if (!json || !json->is_object()) {
        Engine::Log::Error("[ExternalLinks] {0} is missing or broken; no outside address opens", ResourcePath);
        return links;
    }
    // Each key stands alone: one that is absent or holds a non-string, say a number, leaves its
    // own address empty.
    auto read = [&](const char* key, std::string& out) {
        if (auto it = json->find(key); it != json->end() && it->is_string()) out = it->get<std::string>();
    };
    read("privacyPolicy", links.privacyPolicy);
    read("termsOfUse", links.termsOfUse);
    read("storePage", links.storePage);
    return links;
}

}  // namespace Kestrum::Infrastructure::Settings
