/*
 * Builds raw input events in code and queues them on the current InputSystem, where they wait with
 * the platform's events for the next input phase. Each method fills in the device, the kind and
 * the values that matter, then passes the event to Send, which marks it as injected. No method
 * changes the visible input state directly.
 */
#include "engine/input/InputInjector.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace Kestrum::Engine {
namespace {

using RawEvent = InputSystem::RawEvent;

// Takes the event by value because it marks its own copy before queueing it.
void Send(RawEvent event) {
    InputSystem* system = InputSystem::Current();
    if (!system) {
        Log::Warning("[InputInjector] No engine is running; the event is dropped");
        return;
    }
    // The mark keeps injected finger ids apart from the platform's, so finger 0 here and a real
    // finger with id 0 are different sources. It also keeps injected mouse events from reporting a
    // real mouse.
    event.injected = true;
    system->Queue(event);
}

}  // namespace

void InputInjector::PressAt(glm::vec2 position, int fingerId) {
    RawEvent e = RawEvent::Finger(RawEvent::Kind::Down, fingerId);
    e.position = position;
    Send(e);
}

void InputInjector::MoveTo(glm::vec2 position, int fingerId) {
    RawEvent e = RawEvent::Finger(RawEvent::Kind::Move, fingerId);
    e.position = position;
    Send(e);
}

void InputInjector::Release(int fingerId) {
    RawEvent e = RawEvent::Finger(RawEvent::Kind::Up, fingerId);
    // Without this the event's position would be applied as a last move; the touch should end
    // where it is.
    e.hasPosition = false;
    Send(e);
}

void InputInjector::Cancel(int fingerId) {
    RawEvent e = RawEvent::Finger(RawEvent::Kind::Cancel, fingerId);
    e.hasPosition = false;
    Send(e);
}

// Both events are queued at once. The input system holds the release back while the touch is still
// in its Began frame.
void InputInjector::Tap(glm::vec2 position, int fingerId) {
    PressAt(position, fingerId);
    Release(fingerId);
}

void InputInjector::MouseDown(glm::vec2 position, int button) {
    RawEvent e = RawEvent::Mouse(RawEvent::Kind::Down, button);
    e.position = position;
    Send(e);
}

void InputInjector::MouseMove(glm::vec2 position) {
    RawEvent e = RawEvent::Mouse(RawEvent::Kind::Move);
    e.position = position;
    Send(e);
}

void InputInjector::MouseUp(int button) {
    RawEvent e = RawEvent::Mouse(RawEvent::Kind::Up, button);
    // The pointer stays where the last mouse event left it.
    e.hasPosition = false;
    Send(e);
}

void InputInjector::MouseScroll(float notches) {
    RawEvent e = RawEvent::Mouse(RawEvent::Kind::Scroll);
    e.hasPosition = false;
    e.scroll = {0.0f, notches};
    Send(e);
}

// Passes the reading on unscaled; the input system converts it to g.
void InputInjector::Acceleration(glm::vec3 metersPerSecondSquared) {
    RawEvent e;
    e.device = RawEvent::Device::Sensor;
    e.kind = RawEvent::Kind::Acceleration;
    e.acceleration = metersPerSecondSquared;
    Send(e);
}

void InputInjector::PressKey(KeyCode key) {
    RawEvent e;
    e.device = RawEvent::Device::Key;
    e.kind = RawEvent::Kind::Down;
    e.key = key;
    e.hasPosition = false;
    Send(e);
}

// The whole string travels as one event, so it arrives within a single frame.
void InputInjector::TypeText(const std::string& text) {
    RawEvent e;
    e.device = RawEvent::Device::Text;
    e.hasPosition = false;
    e.text = text;
    Send(e);
}

}  // namespace Kestrum::Engine
