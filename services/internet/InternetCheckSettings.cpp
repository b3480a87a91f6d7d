/*
 * Builds the check's settings in layers: built-in values, then the resource, then the
 * environment's address.
 */
#include "services/internet/InternetCheckSettings.h"

#include <algorithm>

#include "services/config/SettingsReader.h"

namespace Kestrum::Meta::Internet {

InternetCheckSettings InternetCheckSettings::Load() {
    InternetCheckSettings settings;
    Config::SettingsReader reader("Settings/InternetCheck");
    reader.Read("address", settings.address);
    reader.Read("timeoutSeconds", settings.request.timeoutSeconds);
    // Must follow the reading of timeoutSeconds: a connect limit of 1 with a total of 0.5 is cut
    // to 0.5, while a total of 2 leaves it at 1.
    settings.request.connectTimeoutSeconds =
        std::min(settings.request.connectTimeoutSeconds, settings.request.timeoutSeconds);
    if (auto address = Config::SettingsReader::Environment("KESTRUM_INTERNET_CHECK")) settings.address = *address;
    return settings;
}

}  // namespace Kestrum::Meta::Internet
