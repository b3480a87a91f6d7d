/*
 * Gathers the download addresses and limits from three places, the later ones winning for the
 * addresses.
 */
#include "services/remoteconfig/RemoteConfigSettings.h"

#include "services/config/ConfigServerSettings.h"
#include "services/config/SettingsReader.h"

namespace Kestrum::Meta::RemoteConfig {

RemoteConfigSettings RemoteConfigSettings::Load() {
    RemoteConfigSettings settings;
    // Only the limits are taken from the configuration server's settings; its address plays no
    // part here.
    settings.request = Config::ConfigServerSettings::Load().request;
    Config::SettingsReader reader("Settings/RemoteConfig");
    reader.Read("address", settings.address);
    reader.Read("experimentsAddress", settings.experimentsAddress);
    // Read after the resource so that the environment wins; each variable replaces its own address
    // and leaves the other alone.
    if (auto address = Config::SettingsReader::Environment("KESTRUM_REMOTE_CONFIG")) settings.address = *address;
    if (auto address = Config::SettingsReader::Environment("KESTRUM_EXPERIMENTS"))
        settings.experimentsAddress = *address;
    return settings;
}

}  // namespace Kestrum::Meta::RemoteConfig
