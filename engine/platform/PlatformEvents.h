#pragma once
// Engine-internal: raw SDL events as read each frame, for the input and window code.
#include <SDL.h>

#include "engine/core/Event.h"

namespace Kestrum::Engine {

/// Every SDL event the engine reads, before it acts on it.
inline Event<const SDL_Event&>& PlatformEvents() {
    static Event<const SDL_Event&> events;
    return events;
}

}  // namespace Kestrum::Engine
