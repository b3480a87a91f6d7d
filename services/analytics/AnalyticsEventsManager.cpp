/*
 * Connects the analytics recorder to the engine's component callbacks. Init makes the recorder and
 * turns collection on once its store has opened; from then on Update feeds it time and a pause
 * flushes it. Before Init those callbacks do nothing.
 */
#include "services/analytics/AnalyticsEventsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Kestrum::Meta::Analytics {

using Engine::Log;

void AnalyticsEventsManager::Awake() {
    _instance = Engine::Ref<AnalyticsEventsManager>(this);
    Engine::DontDestroyOnLoad(gameObject());
}

void AnalyticsEventsManager::OnDestroy() {
    // Cleared only by the object registered last, so destroying an earlier one leaves the newer
    // reference in place.
    if (_instance.Get() == this) _instance = nullptr;
}

Engine::Task<std::string> AnalyticsEventsManager::Init() {
    // A repeated Init keeps the first recorder, along with the settings copied into it.
    if (!_recorder) _recorder = std::make_shared<AnalyticsRecorder>(_settings);
    const std::string status = _recorder->CheckAndFixDependencies();
    if (status != AnalyticsRecorder::Available) {
        Log::Error("[AnalyticsEventsManager] Could not resolve all analytics dependencies: {0}", status);
    } else {
        Log::Info("[AnalyticsEventsManager] Enabling data collection.");
        _recorder->SetCollectionEnabled(true);
    }
    return Engine::Task<std::string>::FromResult(status);
}

void AnalyticsEventsManager::Update() {
    if (_recorder) _recorder->Tick(Engine::Time::unscaledDeltaTime());
}

void AnalyticsEventsManager::OnApplicationPause(bool paused) {
    if (paused && _recorder) _recorder->Flush();
}

}  // namespace Kestrum::Meta::Analytics
