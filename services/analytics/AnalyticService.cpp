/*
 * Turns event parameters into the recorder's kinds and passes the event on, catching standard
 * exceptions so that callers don't have to. The installer event takes the same path but is guarded
 * by a stored preference.
 */
#include "services/analytics/AnalyticService.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidPackageInfo.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Kestrum::Meta::Analytics {

using Engine::Log;

AnalyticService::AnalyticService(std::shared_ptr<AnalyticsRecorder> recorder) : _recorder(std::move(recorder)) {}

std::vector<AnalyticsRecorder::Parameter> AnalyticService::Convert(const AnalyticParameters& parameters) {
    std::vector<AnalyticsRecorder::Parameter> converted;
    converted.reserve(parameters.size());
    for (const auto& parameter : parameters) {
        const auto& name = parameter.first;
        std::visit(
            [&converted, &name](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Booleans are the one kind that changes: true becomes the text "True". The other
                // kinds pass through with their own type.
                if constexpr (std::is_same_v<V, bool>)
                    converted.emplace_back(name, std::string(v ? "True" : "False"));
                else
                    converted.emplace_back(name, v);
            },
            parameter.second);
    }
    return converted;
}

void AnalyticService::SendCustomData(const std::string& eventName, const AnalyticParameters& parameters) {
    // The conversion is inside the try block as well, so a failure there is logged like a failed
    // send.
    try {
        if (_recorder) _recorder->LogEvent(eventName, Convert(parameters));
    } catch (const std::exception& e) {
        Log::Error("[AnalyticService] The event {0} can't be sent: {1}", eventName, e.what());
    }
}

void AnalyticService::SendInstallerEvent() {
    if (Engine::PlayerPrefs::HasKey(InstallerNameKey)) return;
    // Marked before sending, so the event goes out at most once: if sending fails, it isn't tried
    // again at the next start.
    Engine::PlayerPrefs::SetInt(InstallerNameKey, 1);
    std::string installer, error;
    // A failed lookup and an empty name are both reported as "unknown", so the event has a source
    // on every platform.
    if (!Engine::AndroidPackageInfo::TryGetInstallerPackageName(installer, error) || installer.empty())
        installer = "unknown";
    SendCustomData(InstallerNameKey, {{"Source", installer}, {"Version", Engine::Application::version()}});
}

}  // namespace Kestrum::Meta::Analytics
