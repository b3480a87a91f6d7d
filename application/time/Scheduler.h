/*
 * Gives services that are not components a way into the frame loop. Tick handlers go into an event
 * that the private Tick raises from the engine's phase, while routines are passed on to the
 * component base, which hosts them.
 */
#pragma once
#include "application/time/IScheduler.h"
#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::Time {

/// Long-lived component of the start scene that ticks plain services after the frame's routines.
class Scheduler final : public Engine::Component, public IScheduler {
public:
    Engine::Event<float> TickEvent;

    Engine::SubscriptionId SubscribeTick(std::function<void(float)> handler) override {
        return TickEvent.Subscribe(std::move(handler));
    }
    void UnsubscribeTick(Engine::SubscriptionId id) override { TickEvent.Unsubscribe(id); }
    Engine::RoutineHandle StartRoutine(Engine::Routine routine) override {
        // The qualifier is required: an unqualified call would find this override and recurse
        // without end.
        return Component::StartRoutine(std::move(routine));
    }
    void StopRoutine(const Engine::RoutineHandle& handle) override { Component::StopRoutine(handle); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();
    Engine::SubscriptionId _phaseSubscription = 0;
};

}  // namespace Kestrum::Infrastructure::Time
