#pragma once
// Input made by code, for tests and the game's autoplay. Each call queues an event on the same
// path as the platform's events: it takes effect at the start of the next frame's input phase,
// and a press and a release queued together show up in two frames (Began, then Ended).
#include <string>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace Kestrum::Engine {

class InputInjector {
public:
    /// A finger touches at `position` (screen pixels, y = 0 at the bottom) with this finger id.
    static void PressAt(glm::vec2 position, int fingerId = 0);
    static void MoveTo(glm::vec2 position, int fingerId = 0);
    /// The finger lifts where it was last.
    static void Release(int fingerId = 0);
    /// The system takes the touch away.
    static void Cancel(int fingerId = 0);
    /// PressAt and Release: a touch that lasts one frame.
    static void Tap(glm::vec2 position, int fingerId = 0);

    /// A mouse button (0 left, 1 right, 2 middle) goes down at `position`.
    static void MouseDown(glm::vec2 position, int button = 0);
    static void MouseMove(glm::vec2 position);
    static void MouseUp(int button = 0);
    /// The wheel turns by `notches` (positive: away from the user).
    static void MouseScroll(float notches);

    /// A key goes down (seen by Input::GetKeyDown in the next frame).
    static void PressKey(KeyCode key);
    /// Text is typed (seen by Input::inputString in the next frame).
    static void TypeText(const std::string& text);

    /// An accelerometer reading in m/s², gravity included, as a phone's sensor gives it.
    static void Acceleration(glm::vec3 metersPerSecondSquared);
};

}  // namespace Kestrum::Engine
