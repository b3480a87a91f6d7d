/*
 * Turns platform and injected events into one stable picture of touches, mouse, keys and motion
 * per frame. OnPlatformEvent translates SDL events into RawEvents and queues them; BeginFrame
 * clears the last frame's one-frame state and applies the queue in order. An Apply method answers
 * false when its event would hide a change already made this frame, and that event and everything
 * behind it then wait. Fingers can drive the mouse and the mouse can make a touch, with
 * _fingerDrivingMouse and _touchOfMouse (-1 for none) keeping the two from feeding each other.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformEvents.h"

namespace Kestrum::Engine {
namespace {

// Maps SDL's buttons to 0, 1 and 2; -1 marks a button that isn't tracked, and its event is
// dropped.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// An over touch stays in the list for the rest of its frame so that readers see its last phase.
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

InputSystem::InputSystem(FramePhases& phases) : _phases(phases) {
    // The newest system becomes the one that Input and InputInjector reach.
    _current = this;
    PlatformEvents().Subscribe(this, [this](const SDL_Event& e) { OnPlatformEvent(e); });
    phases.InputPhase.Subscribe(this, [this] { BeginFrame(); });
    // A pause can swallow the release of a finger or button, which would otherwise stay held after
    // the return.
    _pauseSubscription = Application::PauseChanged.Subscribe([this](bool paused) {
        if (paused) CancelEverything();
    });
    // The sensor is optional: without SDL video or an accelerometer, _sensor isn't opened here and
    // the motion readings stay at their defaults. The first accelerometer that opens is used.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            _sensor = SDL_SensorOpen(i);
            if (_sensor) {
                Log::Info("[Input] Accelerometer: {0}", std::string(SDL_SensorGetDeviceName(i)));
                break;
            }
        }
    }
}

InputSystem::~InputSystem() {
    // A newer system may have taken over, and destroying this one must not clear it.
    if (_current == this) _current = nullptr;
    // The subscribed callbacks capture this, so they must be gone before the object is.
    PlatformEvents().Unsubscribe(this);
    _phases.InputPhase.Unsubscribe(this);
    Application::PauseChanged.Unsubscribe(_pauseSubscription);
    if (_sensor) SDL_SensorClose(static_cast<SDL_Sensor*>(_sensor));
}

void InputSystem::Queue(const RawEvent& event) { _queue.push_back(event); }

void InputSystem::SetTextInput(bool active) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: typed text comes from code only
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    const int index = static_cast<int>(key);
    return index >= 0 && index < KeyCount && _keyDown[index];
}

bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button < MouseButtons && _mouseHeld[button];
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < MouseButtons && _mouseDown[button];
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < MouseButtons && _mouseUp[button];
}

// Converts a mouse position from window points with y down to screen pixels with y up.
glm::vec2 InputSystem::MousePixels(unsigned windowId, int x, int y) const {
    // SDL reports the mouse in window points; the screen is measured in drawable pixels.
    float scaleX = 1.0f, scaleY = 1.0f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            // The window is wider than the game's screen by the offset on both sides, so the scale
            // uses the full width. With a width of 1000, an offset of 500 and a window 1000 points
            // wide, the scale is 2, and x = 400 becomes 400.5 * 2 - 500 = 301. The half point aims
            // at the middle of the point.
            scaleX = static_cast<float>(Screen::width() + 2 * Screen::offsetX()) / static_cast<float>(w);
            scaleY = static_cast<float>(Screen::height()) / static_cast<float>(h);
        }
    }
    // A wide window shows the game's screen in a column: positions are the column's.
    return {(static_cast<float>(x) + 0.5f) * scaleX - static_cast<float>(Screen::offsetX()),
            static_cast<float>(Screen::height()) - (static_cast<float>(y) + 0.5f) * scaleY};
}

// Only translates and queues, so nothing that readers see changes between input phases. Events
// that aren't tracked return early and never enter the queue.
void InputSystem::OnPlatformEvent(const SDL_Event& e) {
    RawEvent raw;
    const auto screen = glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse: we make our own
            raw.device = RawEvent::Device::Touch;
            raw.kind = e.type == SDL_FINGERDOWN ? RawEvent::Kind::Down
                       : e.type == SDL_FINGERUP ? RawEvent::Kind::Up
                                                : RawEvent::Kind::Move;
            raw.sourceId = static_cast<std::int64_t>(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window, y down. With a width of 1000
            // and an offset of 500, x = 0.5 becomes 0.5 * 2000 - 500 = 500, the middle of the
            // column.
            raw.position = {e.tfinger.x * (screen.x + 2.0f * static_cast<float>(Screen::offsetX())) -
                                static_cast<float>(Screen::offsetX()),
                            (1.0f - e.tfinger.y) * screen.y};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a touch: we make our own
            raw.device = RawEvent::Device::Mouse;
            raw.kind = e.type == SDL_MOUSEBUTTONDOWN ? RawEvent::Kind::Down : RawEvent::Kind::Up;
            raw.button = MouseButtonIndex(e.button.button);
            if (raw.button < 0) return;
            raw.position = MousePixels(e.button.windowID, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL derives from touches are dropped here too, or a finger would
            // move the pointer twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            raw.device = RawEvent::Device::Mouse;
            raw.kind = RawEvent::Kind::Move;
            raw.position = MousePixels(e.motion.windowID, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            raw.device = RawEvent::Device::Mouse;
            raw.kind = RawEvent::Kind::Scroll;
            raw.hasPosition = false;
            raw.scroll = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
            // A flipped wheel reports the opposite sign; negating it keeps positive y as away from
            // the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) raw.scroll = -raw.scroll;
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so holding a key counts as one press.
            if (e.key.repeat) return;
            if (e.key.keysym.sym == SDLK_ESCAPE)
                raw.key = KeyCode::Escape;
            else if (e.key.keysym.sym == SDLK_AC_BACK)
                raw.key = KeyCode::Back;
            else if (e.key.keysym.sym == SDLK_s)
                raw.key = KeyCode::S;
            else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                raw.key = KeyCode::Return;
            else if (e.key.keysym.sym == SDLK_BACKSPACE)
                raw.key = KeyCode::Backspace;
            else
                return;
            raw.device = RawEvent::Device::Key;
            raw.kind = RawEvent::Kind::Down;
            break;
        case SDL_TEXTINPUT:
            raw.device = RawEvent::Device::Text;
            raw.hasPosition = false;
            raw.text = e.text.text;
            break;
        case SDL_SENSORUPDATE: {
            // Other sensors may report as well; only the opened accelerometer counts.
            if (!_sensor || e.sensor.which != SDL_SensorGetInstanceID(static_cast<SDL_Sensor*>(_sensor))) return;
            raw.device = RawEvent::Device::Sensor;
            raw.kind = RawEvent::Kind::Acceleration;
            raw.acceleration = {e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]};
            break;
        }
        default: return;
    }
    Queue(raw);
}

// Runs once per input phase. The order matters: the old state is aged and cleared first, then the
// queue writes the new one.
void InputSystem::BeginFrame() {
    // Last frame's touches move on: finished ones leave, the others rest until they move again.
    for (const Touch& t : _touches) {
        if (!IsOver(t.phase)) continue;
        // A finger's source is kept as long as its touch, so that a new press in the frame it
        // ended is recognised and made to wait. It has to go before the touch is erased below,
        // since the touch names it.
        std::erase_if(_sources, [&](const FingerSource& s) { return s.fingerId == t.fingerId; });
    }
    std::erase_if(_touches, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& t : _touches) {
        // Began and Moved last one frame; an event applied below can turn Stationary back into
        // Moved.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
        t.deltaTime = Time::unscaledDeltaTime();
    }
    // Only the edges are cleared. _mouseHeld persists until a release is applied.
    std::fill(std::begin(_mouseDown), std::end(_mouseDown), false);
    std::fill(std::begin(_mouseUp), std::end(_mouseUp), false);
    _mouseScrollDelta = glm::vec2(0.0f);
    std::fill(std::begin(_keyDown), std::end(_keyDown), false);
    _inputString.clear();

    std::size_t applied = 0;
    // One waiting event holds back all later ones, also those of other devices, so their order is
    // kept. Down, Up, Down of one finger queued together therefore take three frames: Began,
    // Ended, Began.
    while (applied < _queue.size()) {
        if (!Apply(_queue[applied])) break;  // the rest waits for the next frame, in order
        ++applied;
    }
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

// Answers true when the event is done with, even if it was ignored, and false when it must be
// tried again next frame. Answering false for an event that can never apply would block the queue
// for good.
bool InputSystem::Apply(const RawEvent& event) {
    switch (event.device) {
        case RawEvent::Device::Touch: return ApplyTouch(event);
        case RawEvent::Device::Mouse: return ApplyMouse(event);
        case RawEvent::Device::Sensor: ApplyAcceleration(event.acceleration); return true;
        case RawEvent::Device::Key: {
            const int index = static_cast<int>(event.key);
            if (index < 0 || index >= KeyCount) return true;
            if (_keyDown[index]) return false;  // pressed twice in one frame: the second waits
            _keyDown[index] = true;
            return true;
        }
        // Text pieces join up, so several text events in one frame are all kept.
        case RawEvent::Device::Text: _inputString += event.text; return true;
    }
    return true;
}

// The pointer refers into _touches and is valid only until that list changes.
Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Both the id and the injected mark must match, because the platform and code may use the same
// number for different fingers.
const InputSystem::FingerSource* InputSystem::FindSource(std::int64_t sourceId, bool injected) const {
    for (const FingerSource& s : _sources)
        if (s.sourceId == sourceId && s.injected == injected) return &s;
    return nullptr;
}

// Ids are reused as soon as they are free: with touches 0 and 2 in the list, the answer is 1.
// Touches that ended this frame still occupy theirs.
int InputSystem::LowestFreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

// The id must not be in the list yet, as lookups stop at the first match. The reference answered
// is valid until _touches changes.
Touch& InputSystem::BeginTouch(int fingerId, glm::vec2 position) {
    Touch t;
    t.fingerId = fingerId;
    t.position = t.rawPosition = position;
    t.phase = TouchPhase::Began;
    t.deltaTime = Time::unscaledDeltaTime();
    _touches.push_back(t);
    return _touches.back();
}

// Several moves in one frame add up: from x = 10 to 14 and then 20 gives a delta of 10. A touch
// that is still Began keeps that phase and only gains the delta, so its start isn't hidden.
void InputSystem::MoveTouch(Touch& touch, glm::vec2 position) {
    if (position == touch.position) return;
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
}

// Records an edge only when the held state really changes. The button isn't range-checked, so
// callers must do that first.
void InputSystem::SetMouseButton(int button, bool down) {
    if (_mouseHeld[button] == down) return;
    _mouseHeld[button] = down;
    (down ? _mouseDown : _mouseUp)[button] = true;
}

// Finds the touch through the source that began it, because platform finger ids differ from the
// small ids that the game sees.
bool InputSystem::ApplyTouch(const RawEvent& e) {
    const FingerSource* source = FindSource(e.sourceId, e.injected);
    Touch* touch = source ? FindTouch(source->fingerId) : nullptr;
    switch (e.kind) {
        case RawEvent::Kind::Down: {
            if (touch && IsOver(touch->phase)) return false;  // the same finger again: next frame
            if (touch) {
                Log::Warning("[Input] Finger {0} pressed while already down; taken as a move", touch->fingerId);
                MoveTouch(*touch, e.position);
                return true;
            }
            int fingerId;
            if (e.injected) {
                // Injected fingers keep the id that the caller chose, so it may collide with a
                // real finger's or the mouse's touch. If that touch is just over, the press waits
                // a frame for the id. If it is still down, no source is recorded, and the later
                // moves and release of this press are ignored too.
                fingerId = static_cast<int>(e.sourceId);
                if (Touch* other = FindTouch(fingerId)) {
                    if (IsOver(other->phase)) return false;
                    Log::Warning("[Input] Finger id {0} is taken by another touch; injected press ignored", fingerId);
                    return true;
                }
            } else {
                fingerId = LowestFreeFingerId();
            }
            _sources.push_back({e.sourceId, e.injected, fingerId});
            BeginTouch(fingerId, e.position);
            // Only one finger drives the mouse at a time. A touch made by the mouse, or a button
            // already held, means that the real pointer is in use and the finger leaves it alone.
            if (simulateMouseWithTouches && _fingerDrivingMouse < 0 && _touchOfMouse < 0 && !_mouseHeld[0]) {
                _fingerDrivingMouse = fingerId;
                _mousePosition = e.position;
                SetMouseButton(0, true);
            }
            return true;
        }
        case RawEvent::Kind::Move:
            // Moves of a finger that never began, or whose touch is over, are used up without
            // effect.
            if (!touch || IsOver(touch->phase)) return true;
            MoveTouch(*touch, e.position);
            if (_fingerDrivingMouse == touch->fingerId) _mousePosition = touch->position;
            return true;
        case RawEvent::Kind::Up:
        case RawEvent::Kind::Cancel:
            if (!touch || IsOver(touch->phase)) return true;
            if (touch->phase == TouchPhase::Began) return false;  // let Began be seen for one frame
            // The final position is applied before the phase is set, so the last movement is part
            // of the ending frame's delta.
            if (e.hasPosition) MoveTouch(*touch, e.position);
            touch->phase = e.kind == RawEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            if (_fingerDrivingMouse == touch->fingerId) {
                _mousePosition = touch->position;
                // Releases the button along with its finger. Clearing the driver lets a later
                // press take the mouse over; fingers that are already down don't.
                SetMouseButton(0, false);
                _fingerDrivingMouse = -1;
            }
            return true;
        case RawEvent::Kind::Scroll: return true;
        case RawEvent::Kind::Acceleration: return true;
    }
    return true;
}

// A waiting event sets the position now and again when it is retried, which gives the same result.
bool InputSystem::ApplyMouse(const RawEvent& e) {
    if (!e.injected) _mousePresent = true;
    if (e.hasPosition) _mousePosition = e.position;
    const int b = e.button;
    switch (e.kind) {
        case RawEvent::Kind::Down:
            if (b < 0 || b >= MouseButtons) return true;
            if (_mouseUp[b]) return false;  // up and down again in one frame: the down waits
            // A second press without a release between changes nothing and starts no second touch.
            if (_mouseHeld[b]) return true;
            if (b == 0 && _fingerDrivingMouse >= 0) return true;  // a finger owns the pointer
            SetMouseButton(b, true);
            if (b == 0 && mouseSimulatesTouch) {
                // The touch gets no entry in _sources, since mouse events find it through
                // _touchOfMouse. This skips ApplyTouch, so the touch can't drive the mouse back.
                _touchOfMouse = LowestFreeFingerId();
                BeginTouch(_touchOfMouse, _mousePosition);
            }
            return true;
        case RawEvent::Kind::Move:
            // A simulated touch exists only while button 0 is held, so plain hovering moves the
            // pointer alone.
            if (_touchOfMouse >= 0)
                if (Touch* t = FindTouch(_touchOfMouse)) MoveTouch(*t, _mousePosition);
            return true;
        case RawEvent::Kind::Up:
        case RawEvent::Kind::Cancel:
            if (b < 0 || b >= MouseButtons || !_mouseHeld[b]) return true;
            // The finger's own release lets button 0 go; a mouse release must not end it earlier.
            if (b == 0 && _fingerDrivingMouse >= 0) return true;
            if (_mouseDown[b]) return false;  // pressed this frame: released in the next
            SetMouseButton(b, false);
            if (b == 0 && _touchOfMouse >= 0) {
                if (Touch* t = FindTouch(_touchOfMouse)) {
                    // Brings the touch to the pointer's last place before it ends, in case the
                    // release carried a new position.
                    MoveTouch(*t, _mousePosition);
                    t->phase = e.kind == RawEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                // Forgets the touch at once although it stays listed until the next frame, so
                // later mouse moves can't shift a finished touch.
                _touchOfMouse = -1;
            }
            return true;
        // Wheel events in one frame add up.
        case RawEvent::Kind::Scroll: _mouseScrollDelta += e.scroll; return true;
        case RawEvent::Kind::Acceleration: return true;
    }
    return true;
}

void InputSystem::ApplyAcceleration(glm::vec3 a) {
    glm::vec3 g = a / SDL_STANDARD_GRAVITY;
    _acceleration = g;
    // Gravity is the slow part of the signal; what is left is the user's own motion.
    if (!_gravityPrimed) {
        // The first reading is taken whole as gravity. Blending it from zero would show a false
        // user acceleration for many readings.
        _gyro.gravity = g;
        _gravityPrimed = true;
    } else {
        // Each reading moves gravity a tenth of the way. If gravity is 1.0 and the reading 2.0,
        // gravity becomes 1.1 and the user's part 0.9.
        _gyro.gravity = glm::mix(_gyro.gravity, g, 0.1f);
    }
    _gyro.userAcceleration = g - _gyro.gravity;
    _gyro.enabled = true;
}

// Queues cancel events instead of changing the state here, so the picture stays fixed for the
// frame and a touch that has just begun still shows its Began.
void InputSystem::CancelEverything() {
    for (const Touch& t : _touches) {
        if (IsOver(t.phase)) continue;
        for (const FingerSource& s : _sources) {
            if (s.fingerId != t.fingerId) continue;
            RawEvent e = RawEvent::Finger(RawEvent::Kind::Cancel, s.sourceId);
            // Copies the mark so that FindSource matches the same source again, whether real or
            // injected.
            e.injected = s.injected;
            e.hasPosition = false;
            Queue(e);
        }
    }
    // This also ends a touch made by the mouse, which has no source and is skipped above. If a
    // finger holds button 0, its cancel comes first in the queue and releases the button, and this
    // one then finds nothing held.
    for (int b = 0; b < MouseButtons; ++b) {
        if (!_mouseHeld[b]) continue;
        RawEvent e = RawEvent::Mouse(RawEvent::Kind::Cancel, b);
        e.hasPosition = false;
        Queue(e);
    }
}

}  // namespace Kestrum::Engine
