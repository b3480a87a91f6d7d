/*
 * Builds the analytics settings in layers: the struct's defaults, then the settings resource, then
 * the environment, which has the last word on the collector address.
 */
#include "services/analytics/AnalyticsSettings.h"

#include <algorithm>

#include "services/config/SettingsReader.h"

namespace Kestrum::Meta::Analytics {

AnalyticsSettings AnalyticsSettings::Load() {
    AnalyticsSettings settings;
    Config::SettingsReader reader("Settings/Analytics");
    reader.Read("collectorAddress", settings.collectorAddress);
    reader.Read("batchEvents", settings.batchEvents);
    reader.Read("uploadIntervalSeconds", settings.uploadIntervalSeconds);
    int kilobytes = static_cast<int>(settings.maxStoredBytes / 1024u);
    reader.Read("maxStoredKilobytes", kilobytes);
    reader.Read("connectTimeoutSeconds", settings.request.connectTimeoutSeconds);
    reader.Read("timeoutSeconds", settings.request.timeoutSeconds);
    // AnalyticsRecorder casts this to an unsigned size, where a negative count would turn huge.
    settings.batchEvents = std::max(1, settings.batchEvents);
    // Raised to the minimum before the cast, for the same reason; 10 kilobytes become 64 * 1024 =
    // 65536 bytes.
    settings.maxStoredBytes = static_cast<std::size_t>(std::max(64, kilobytes)) * 1024u;
    if (auto address = Config::SettingsReader::Environment("KESTRUM_ANALYTICS_COLLECTOR"))
        settings.collectorAddress = *address;
    return settings;
}

}  // namespace Kestrum::Meta::Analytics
