#pragma once
// Engine-internal: the state behind Input. Platform events (SDL fingers, mouse, sensors) and
// injected events go into one queue as RawEvents; the queue is applied at the start of the
// input phase, after last frame's touches moved on (Began/Moved -> Stationary, Ended -> gone).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/FramePhases.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace Kestrum::Engine {

class InputSystem final : public EngineSubsystem {
public:
    /// One pointer or sensor event, from the platform or from code.
    struct RawEvent {
        enum class Kind { Down, Move, Up, Cancel, Acceleration, Scroll };
        enum class Device { Touch, Mouse, Sensor, Key, Text };
        Kind kind = Kind::Move;
        Device device = Device::Touch;
        /// The platform's finger id, or the finger id an injection asked for.
        std::int64_t sourceId = 0;
        bool injected = false;
        int button = 0;
        KeyCode key = KeyCode::Escape;
        bool hasPosition = true;
        glm::vec2 position{0.0f};
        glm::vec3 acceleration{0.0f};
        /// Wheel notches (Kind::Scroll): y up, away from the user, is positive.
        glm::vec2 scroll{0.0f};
        /// Typed text (UTF-8), for Device::Text.
        std::string text;

        /// A touch event of `kind` from finger `sourceId`.
        static RawEvent Finger(Kind kind, std::int64_t sourceId) {
            RawEvent e;
            e.device = Device::Touch;
            e.kind = kind;
            e.sourceId = sourceId;
            return e;
        }
        /// A mouse event of `kind` for `button`.
        static RawEvent Mouse(Kind kind, int button = 0) {
            RawEvent e;
            e.device = Device::Mouse;
            e.kind = kind;
            e.button = button;
            return e;
        }
    };

    explicit InputSystem(FramePhases& phases);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The input system of the running engine; null without one.
    static InputSystem* Current() { return _current; }

    void Queue(const RawEvent& event);

    const std::vector<Touch>& touches() const { return _touches; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// The key went down this frame.
    bool GetKeyDown(KeyCode key) const;
    /// The text typed this frame.
    const std::string& inputString() const { return _inputString; }
    /// Asks the platform for typed text (a phone shows its keyboard) or stops asking.
    void SetTextInput(bool active);
    glm::vec2 mousePosition() const { return _mousePosition; }
    /// Wheel notches turned this frame.
    glm::vec2 mouseScrollDelta() const { return _mouseScrollDelta; }
    bool mousePresent() const { return _mousePresent; }
    const Gyroscope& gyro() const { return _gyro; }
    glm::vec3 acceleration() const { return _acceleration; }

    bool simulateMouseWithTouches = true;
    bool mouseSimulatesTouch = true;

private:
    static constexpr int MouseButtons = 3;
    static constexpr int KeyCount = 5;
    struct FingerSource {
        std::int64_t sourceId;
        bool injected;
        int fingerId;
    };

    void OnPlatformEvent(const SDL_Event& event);
    void BeginFrame();
    /// False when the event must wait for the next frame (a touch may not begin and end in one frame).
    bool Apply(const RawEvent& event);
    bool ApplyTouch(const RawEvent& event);
    bool ApplyMouse(const RawEvent& event);
    void ApplyAcceleration(glm::vec3 metersPerSecondSquared);
    Touch* FindTouch(int fingerId);
    const FingerSource* FindSource(std::int64_t sourceId, bool injected) const;
    int LowestFreeFingerId() const;
    Touch& BeginTouch(int fingerId, glm::vec2 position);
    void MoveTouch(Touch& touch, glm::vec2 position);
    void SetMouseButton(int button, bool down);
    void CancelEverything();
    glm::vec2 MousePixels(unsigned windowId, int x, int y) const;

    FramePhases& _phases;
    static inline InputSystem* _current = nullptr;
    /// Waiting events, oldest first; a vector, so that its room stays from frame to frame.
    std::vector<RawEvent> _queue;
    std::vector<Touch> _touches;
    std::vector<FingerSource> _sources;
    bool _mouseHeld[MouseButtons] = {};
    bool _mouseDown[MouseButtons] = {};
    bool _mouseUp[MouseButtons] = {};
    bool _keyDown[KeyCount] = {};
    std::string _inputString;
    glm::vec2 _mousePosition{0.0f};
    glm::vec2 _mouseScrollDelta{0.0f};
    bool _mousePresent = false;
    int _fingerDrivingMouse = -1;  // the touch that moves the mouse (simulateMouseWithTouches)
    int _touchOfMouse = -1;        // the touch the mouse makes (mouseSimulatesTouch)
    Gyroscope _gyro;
    glm::vec3 _acceleration{0.0f};
    bool _gravityPrimed = false;
    void* _sensor = nullptr;
    SubscriptionId _pauseSubscription = 0;
};

}  // namespace Kestrum::Engine
