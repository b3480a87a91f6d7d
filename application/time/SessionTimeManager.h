#pragma once
#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::Time {

/// Measures the current play session on the game clock; a pause longer than the timeout starts a new one.
class SessionTimeManager final : public Engine::Component {
public:
    static SessionTimeManager* Instance() { return _instance.Get(); }

    /// Game seconds since the session began.
    float SessionDuration() const;
    void RestartSession();

    /// Seconds of pause after which the next resume starts a new session.
    int _restartSessionOnPauseTimeout = 3600;

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    static inline Engine::Ref<SessionTimeManager> _instance;
    float _sessionStartTime = 0.0f;
    int _lastPauseStartTime = 0;
};

}  // namespace Kestrum::Infrastructure::Time
