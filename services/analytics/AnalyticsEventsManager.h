#pragma once
// Prepares the analytics back end at start and drives its uploads each frame. It lives on the
// start scene's long-lived object and survives every scene load.
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "services/analytics/AnalyticsRecorder.h"
#include "services/analytics/AnalyticsSettings.h"

namespace Kestrum::Meta::Analytics {

class AnalyticsEventsManager final : public Engine::Component {
public:
    /// Read when Init makes the back end; change it before.
    AnalyticsSettings _settings = AnalyticsSettings::Load();

    static AnalyticsEventsManager* Instance() { return _instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    /// Makes the back end and switches collection on when it is available; completes with its status.
    Engine::Task<std::string> Init();
    /// The back end; null before Init.
    const std::shared_ptr<AnalyticsRecorder>& Recorder() const { return _recorder; }

private:
    static inline Engine::Ref<AnalyticsEventsManager> _instance;
    std::shared_ptr<AnalyticsRecorder> _recorder;
};

}  // namespace Kestrum::Meta::Analytics
