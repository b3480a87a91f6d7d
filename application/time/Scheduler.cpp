/*
 * Relays the engine's scheduler phase to tick subscribers, holding its phase subscription only
 * while the component is enabled.
 */
#include "application/time/Scheduler.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace Kestrum::Infrastructure::Time {

void Scheduler::Awake() {
    if (Engine::Application::isPlaying()) Engine::DontDestroyOnLoad(gameObject());
}

void Scheduler::OnEnable() {
    if (auto* engine = Engine::Engine::Instance())
        _phaseSubscription = engine->SchedulerPhase.Subscribe([this] { Tick(); });
}

void Scheduler::OnDisable() {
    // The engine instance may already be gone at shutdown, hence the check; the id is cleared
    // either way so that no stale one remains.
    if (auto* engine = Engine::Engine::Instance()) engine->SchedulerPhase.Unsubscribe(_phaseSubscription);
    _phaseSubscription = 0;
}

void Scheduler::Tick() {
    if (TickEvent.HasSubscribers()) TickEvent.Raise(Engine::Time::deltaTime());
}

}  // namespace Kestrum::Infrastructure::Time
