/*
 * Keeps a session start on the game clock and moves it forward when a pause was long enough. The
 * pause itself is measured with device time, from the pause call to the resume call.
 */
#include "application/time/SessionTimeManager.h"

#include "application/time/TimeManager.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace Kestrum::Infrastructure::Time {

void SessionTimeManager::Awake() {
    Engine::DontDestroyOnLoad(gameObject());
    _instance = Engine::Ref<SessionTimeManager>(this);
    RestartSession();
}

float SessionTimeManager::SessionDuration() const {
    return static_cast<float>(Engine::Time::time()) - _sessionStartTime;
}

void SessionTimeManager::RestartSession() { _sessionStartTime = static_cast<float>(Engine::Time::time()); }

void SessionTimeManager::OnApplicationPause(bool paused) {
    int now = TimeManager::CurrentUnixTime();
    if (paused) {
        _lastPauseStartTime = now;
    } else if (now - _lastPauseStartTime > _restartSessionOnPauseTimeout) {
        RestartSession();
    }
}

}  // namespace Kestrum::Infrastructure::Time
