#pragma once
// The input of the current frame in the style of component engines: touches with finger ids and
// phases, the mouse as one pointer, motion sensors. Positions are screen pixels with y = 0 at the
// bottom. The state changes once per frame, in the engine's input phase, so every reader in a
// frame sees the same picture. Screen size, DPI and the safe area are in Screen (engine/app).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Gyroscope.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace Kestrum::Engine {

class Input {
public:
    static int touchCount();
    /// The touch at `index` (0 .. touchCount() - 1); a default touch, with an error line, out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    /// True where the platform has a touch screen (Android).
    static bool touchSupported();

    /// Held this frame (0 left, 1 right, 2 middle).
    static bool GetMouseButton(int button);
    /// Pressed this frame.
    static bool GetMouseButtonDown(int button);
    /// Released this frame.
    static bool GetMouseButtonUp(int button);
    /// Pixels, y = 0 at the bottom; z is always 0.
    static glm::vec3 mousePosition();
    /// Wheel notches turned this frame (y > 0: away from the user).
    static glm::vec2 mouseScrollDelta();
    /// True once a real mouse reported (false on phones).
    static bool mousePresent();

    /// The first touch also drives mouse button 0 and the mouse position (on by default).
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);
    /// Mouse button 0 also makes a touch, so that desktop play behaves like one finger (on by default).
    static bool mouseSimulatesTouch();
    static void SetMouseSimulatesTouch(bool value);

    /// The key went down this frame.
    static bool GetKeyDown(KeyCode key);
    /// Escape or the system back key went down this frame (what closes windows and goes back).
    static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }
    /// The text typed this frame (UTF-8); empty unless a text field asked for typing.
    static std::string inputString();
    /// A text field asks for typed text (true) or is done with it (false).
    static void SetTextInput(bool active);

    static const Gyroscope& gyro();
    /// The accelerometer, gravity included, in g; zero without a sensor.
    static glm::vec3 acceleration();
};

}  // namespace Kestrum::Engine
