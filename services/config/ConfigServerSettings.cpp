/*
 * Builds the download settings in layers: defaults first, then the built-in resource, then the
 * environment variable. The resource is taken whole or not at all, so one member of the wrong kind
 * leaves the defaults in place. The environment is read last and applies even when the resource is
 * missing or broken.
 */
#include "services/config/ConfigServerSettings.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Config {

ConfigServerSettings ConfigServerSettings::Load() {
    ConfigServerSettings settings;
    settings.request.maxBodyBytes = DefaultMaxBodyBytes;
    if (auto json = Engine::Resources::LoadJson("Settings/ConfigServer")) {
        // A lookup in a value that is not an object gives end(), so these may come before the
        // is_object test. A member set to null is found and fails its kind check.
        auto address = json->find("baseAddress");
        auto connect = json->find("connectTimeoutSeconds");
        auto total = json->find("timeoutSeconds");
        auto maxBody = json->find("maxBodyBytes");
        const bool valid = json->is_object() && (address == json->end() || address->is_string()) &&
                           (connect == json->end() || connect->is_number()) &&
                           (total == json->end() || total->is_number()) &&
                           (maxBody == json->end() || maxBody->is_number_integer());
        if (!valid) {
            Engine::Log::Error(
                "[ConfigServerSettings] Settings/ConfigServer is broken; no configuration server is used");
        } else {
            if (address != json->end()) settings.baseAddress = address->get<std::string>();
            if (connect != json->end()) settings.request.connectTimeoutSeconds = connect->get<float>();
            if (total != json->end()) settings.request.timeoutSeconds = total->get<float>();
            if (maxBody != json->end()) settings.request.maxBodyBytes = maxBody->get<std::int64_t>();
        }
    }
    // A variable set to an empty text is not a null pointer, so it does replace the address and
    // turns the server off.
    if (const char* address = std::getenv("KESTRUM_CONFIG_SERVER")) settings.baseAddress = address;
    return settings;
}

}  // namespace Kestrum::Config
