/*
 * Gives static access to the input state of the current InputSystem. Each call looks the system up
 * again and holds no state of its own, so calls before the engine starts or after it ends are
 * allowed. Without a system, queries answer neutral values (no touches, nothing pressed, zero
 * vectors) and setters do nothing.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace Kestrum::Engine {
namespace {
// touches() and gyro() answer references, so their fallbacks must outlive the call and can't be
// temporaries.
const std::vector<Touch> noTouches;
const Gyroscope noGyro;
}  // namespace

int Input::touchCount() {
    auto* s = InputSystem::Current();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

// Answers a copy, so the caller's touch keeps its values when the next frame changes the list.
Touch Input::GetTouch(int index) {
    const auto& all = touches();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Log::Error("[Input] GetTouch({0}) with {1} touches", index, static_cast<int>(all.size()));
        return Touch{};
    }
    return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    auto* s = InputSystem::Current();
    return s ? s->touches() : noTouches;
}

bool Input::touchSupported() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

bool Input::GetMouseButton(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    auto* s = InputSystem::Current();
    return s && s->GetMouseButtonUp(button);
}

// The system keeps a 2D position; z is added here.
glm::vec3 Input::mousePosition() {
    auto* s = InputSystem::Current();
    return s ? glm::vec3(s->mousePosition(), 0.0f) : glm::vec3(0.0f);
}

glm::vec2 Input::mouseScrollDelta() {
    auto* s = InputSystem::Current();
    return s ? s->mouseScrollDelta() : glm::vec2(0.0f);
}

bool Input::GetKeyDown(KeyCode key) {
    auto* s = InputSystem::Current();
    return s && s->GetKeyDown(key);
}

std::string Input::inputString() {
    auto* s = InputSystem::Current();
    return s ? s->inputString() : std::string();
}

void Input::SetTextInput(bool active) {
    if (auto* s = InputSystem::Current()) s->SetTextInput(active);
}

bool Input::mousePresent() {
    auto* s = InputSystem::Current();
    return s && s->mousePresent();
}

// Without a system this answers true, the documented default, as does mouseSimulatesTouch.
bool Input::simulateMouseWithTouches() {
    auto* s = InputSystem::Current();
    return !s || s->simulateMouseWithTouches;
}

// The switch is stored in the current system, so setting it while none exists is lost.
void Input::SetSimulateMouseWithTouches(bool value) {
    if (auto* s = InputSystem::Current()) s->simulateMouseWithTouches = value;
}

bool Input::mouseSimulatesTouch() {
    auto* s = InputSystem::Current();
    return !s || s->mouseSimulatesTouch;
}

void Input::SetMouseSimulatesTouch(bool value) {
    if (auto* s = InputSystem::Current()) s->mouseSimulatesTouch = value;
}

const Gyroscope& Input::gyro() {
    auto* s = InputSystem::Current();
    return s ? s->gyro() : noGyro;
}

glm::vec3 Input::acceleration() {
    auto* s = InputSystem::Current();
    return s ? s->acceleration() : glm::vec3(0.0f);
}

}  // namespace Kestrum::Engine
