/*
 * Passes a component's enabling and its routines on to the World, after checking that there is a
 * world and, where it matters, an object to work with.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Kestrum::Engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const { return _gameObject->name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored first, since ComponentLifecycle::OnComponentEnabledChanged reads the flag to choose
    // between enabling and disabling. Without an object or a world only the flag changes.
    _enabled = enabled;
    if (_gameObject && World::Instance()) World::Instance()->OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_destroyed;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    auto* world = World::Instance();
    // Only the object's state counts: a disabled component on an active object may still start a
    // routine.
    if (!world || !_gameObject || !_gameObject->activeInHierarchy()) {
        Log::Warning("[Routine] Can't start a routine on {0}: the object is inactive",
                     _gameObject ? _gameObject->name() : std::string("<detached>"));
        return {};
    }
    return RoutineHandle(world->StartRoutine(this, std::move(routine)));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle.IsValid() && World::Instance()) World::Instance()->StopRoutine(handle.State());
}

void Component::StopAllRoutines() {
    if (World::Instance()) World::Instance()->StopRoutinesOf(this);
}

}  // namespace Kestrum::Engine
