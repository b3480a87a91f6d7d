#pragma once
// Motion sensor readings; all zero on devices without an accelerometer (desktop).
#include <glm/glm.hpp>

namespace Kestrum::Engine {

struct Gyroscope {
    /// True once a motion sensor has reported.
    bool enabled = false;
    /// Acceleration the user gives the device, gravity removed, in g.
    glm::vec3 userAcceleration{0.0f};
    /// Gravity in the device's frame, in g.
    glm::vec3 gravity{0.0f};
};

}  // namespace Kestrum::Engine
