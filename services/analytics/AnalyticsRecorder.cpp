#include "services/analytics/AnalyticsRecorder.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace Kestrum::Meta::Analytics {

using Engine::Log;

std::filesystem::path AnalyticsRecorder::DefaultDirectory() { return Engine::Application::persistentDataPath() / "Analytics"; }

AnalyticsRecorder::AnalyticsRecorder(AnalyticsSettings settings, std::filesystem::path directory)
    : _settings(std::move(settings)),
      _store(std::move(directory), static_cast<std::size_t>(_settings.batchEvents), _settings.maxStoredBytes),
      _uploader(_store, _settings) {}

std::string AnalyticsRecorder::CheckAndFixDependencies() {
    std::string error;
    if (!_store.Open(error)) return "unavailable (" + error + ")";
    return Available;
}

std::string AnalyticsRecorder::FormatEvent(std::string_view name, std::int64_t unixMilliseconds,
                                           const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&params, &key](const auto& v) { params[key] = v; }, value);
    nlohmann::ordered_json event = {{"event", name}, {"time", unixMilliseconds}, {"params", std::move(params)}};
    // Text that is not UTF-8 is kept with replacement characters rather than lost.
    return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsRecorder::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!_collectionEnabled) return false;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string line = FormatEvent(name, now, parameters);
    if (line.size() > _settings.maxEventBytes) {
        Log::Error("[AnalyticsRecorder] The event {0} takes {1} bytes, over the limit of {2}; it is dropped", name,
                   line.size(), _settings.maxEventBytes);
        return false;
    }
    return _store.Append(line);
}

}  // namespace Kestrum::Meta::Analytics
