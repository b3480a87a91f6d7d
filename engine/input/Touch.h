#pragma once
// One finger on the screen, as the input system reports it for the current frame.
#include <glm/glm.hpp>

namespace Kestrum::Engine {

enum class TouchPhase {
    Began,       ///< touched the screen this frame
    Moved,       ///< moved since the previous frame
    Stationary,  ///< on the screen, not moved since the previous frame
    Ended,       ///< lifted this frame
    Canceled,    ///< the system took the touch away (the app lost focus, a gesture of the OS)
};

const char* ToString(TouchPhase phase);

struct Touch {
    /// Stable while the finger stays down; the lowest free number when it touches.
    int fingerId = 0;
    /// Screen pixels, y = 0 at the bottom.
    glm::vec2 position{0.0f};
    /// Where the touch began.
    glm::vec2 rawPosition{0.0f};
    /// Movement since the previous frame.
    glm::vec2 deltaPosition{0.0f};
    /// Seconds since the previous frame's report of this touch.
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Kestrum::Engine
