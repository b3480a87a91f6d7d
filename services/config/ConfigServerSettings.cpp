#include "services/config/ConfigServerSettings.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "services/config/ConfigJsonFields.h"

namespace Kestrum::Config {

ConfigServerSettings ConfigServerSettings::Load() {
    ConfigServerSettings settings;
    if (auto json = Engine::Resources::LoadJson("Settings/ConfigServer")) {
        try {
            JsonFields::RequireObject(*json, "ConfigServer");
            JsonFields::Read(*json, "baseAddress", settings.baseAddress);
            JsonFields::Read(*json, "connectTimeoutSeconds", settings.request.connectTimeoutSeconds);
            JsonFields::Read(*json, "timeoutSeconds", settings.request.timeoutSeconds);
        } catch (const std::exception& e) {
            Engine::Log::Error("[ConfigServerSettings] Settings/ConfigServer is broken, no server is used: {0}", e.what());
            settings = ConfigServerSettings{};
        }
    }
    if (const char* address = std::getenv("KESTRUM_CONFIG_SERVER")) settings.baseAddress = address;
    return settings;
}

}  // namespace Kestrum::Config
