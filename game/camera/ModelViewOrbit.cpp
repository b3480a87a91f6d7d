/*
 * Turns touches and mouse input into turns and zooms of the model camera. Update first checks that
 * there is a camera and that looking is allowed, then runs TrackFingers and TrackMouse, which both
 * send drags through Turn and stamp _lastTouchTime. Once no gesture is held and that stamp is old
 * enough, Update sends the camera back to its authored pose.
 */
#include "game/camera/ModelViewOrbit.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/camera/ModelCamera.h"

namespace Kestrum::ApplicationState::GameState::Camera {

// Copies the settings base; held fingers, the mouse drag and the last touch time start from their
// initial values, so a copy never takes over a gesture in progress.
ModelViewOrbit::ModelViewOrbit(const ModelViewOrbit& other) : Component(other), ModelViewOrbitSettings(other) {}

void ModelViewOrbit::VisitReferences(Engine::ReferenceVisitor& references) { references(modelCamera); }

// The right and upper edges are excluded: a view at x 0 with width 100 holds 0 but not 100, so two
// views side by side never share a point.
bool ModelViewOrbit::InsideModelView(glm::vec2 screen) const {
    const Engine::Camera* view = modelCamera ? modelCamera->Camera() : nullptr;
    if (!view) return false;
    const Engine::Rect r = view->pixelRect();
    return screen.x >= r.x && screen.x < r.x + r.width && screen.y >= r.y && screen.y < r.y + r.height;
}

bool ModelViewOrbit::StartsOrbit(glm::vec2 screen) const {
    return InsideModelView(screen) && !(pressTouchesBrick && pressTouchesBrick(screen));
}

void ModelViewOrbit::Forget() {
    _fingers.clear();
    _mouseTurning = false;
}

// Needs a non-null modelCamera, which Update checks. On a screen 1000 pixels high, 200 degrees per
// height gives 0.2 degrees per pixel, so a drag of 50 pixels to the right passes -10 to Orbit.
void ModelViewOrbit::Turn(glm::vec2 delta) {
    const float height = std::max(1.0f, static_cast<float>(Engine::Screen::height()));
    const float degreesPerPixel = degreesPerScreenHeight / height;
    // The model follows the finger: a drag to the right brings its left side to the front, a
    // drag up tips its top towards the player.
    modelCamera->Orbit(-delta.x * degreesPerPixel, -delta.y * degreesPerPixel);
}

void ModelViewOrbit::Update() {
    if (!modelCamera) return;
    const float now = static_cast<float>(Engine::Time::time());
    // A finger still down when looking is allowed again does not resume its turn, because fingers
    // join on their Began phase.
    if (lookingAllowed && !lookingAllowed()) {
        Forget();
        return;
    }
    TrackFingers(now);
    TrackMouse(now);
    // Runs after both trackers, so a touch in this very frame already postpones the return.
    if (!Looking() && modelCamera->Orbited() && now - _lastTouchTime >= returnDelay)
        modelCamera->ReturnToAuthoredPose();
}

void ModelViewOrbit::TrackFingers(float now) {
    const std::vector<Engine::Touch>& touches = Engine::Input::touches();
    const std::size_t before = _fingers.size();
    std::erase_if(_fingers, [&](const OrbitFinger& f) {
        return std::none_of(touches.begin(), touches.end(), [&](const Engine::Touch& t) {
            return t.fingerId == f.fingerId && t.phase != Engine::TouchPhase::Ended &&
                   t.phase != Engine::TouchPhase::Canceled;
        });
    });
    for (const Engine::Touch& touch : touches) {
        // Any finger on the model view, a brick dragged over it too, keeps the camera where it is.
        if (InsideModelView(touch.position)) _lastTouchTime = now;
        // Bricks are tested at the press alone; a turn that later passes over a brick goes on.
        if (touch.phase == Engine::TouchPhase::Began && StartsOrbit(touch.position))
            _fingers.push_back({touch.fingerId, touch.position});
    }
    auto position = [&](const OrbitFinger& f) {
        for (const Engine::Touch& t : touches)
            if (t.fingerId == f.fingerId) return t.position;
        return f.last;
    };
    if (_fingers.size() >= 2) {
        // A stored distance of 200 and a new one of 250 give the factor 0.8. Distances of one
        // pixel or less are left out, as they would make the factor explode.
        const float distance = glm::distance(position(_fingers[0]), position(_fingers[1]));
        // The pinch measures from the moment its second finger joined (or one of two left).
        if (_fingers.size() == before && _pinchDistance > 1.0f && distance > 1.0f)
            modelCamera->Zoom(_pinchDistance / distance);
        _pinchDistance = distance;
    } else if (_fingers.size() == 1 && _fingers.size() == before) {
        const glm::vec2 delta = position(_fingers[0]) - _fingers[0].last;
        if (delta != glm::vec2(0.0f)) Turn(delta);
    }
    // Also refreshed in frames that did not turn, so that after a pinch loses a finger the next
    // delta covers one frame and the camera does not jump.
    for (OrbitFinger& f : _fingers) f.last = position(f);
    if (!_fingers.empty()) _lastTouchTime = now;
}

void ModelViewOrbit::TrackMouse(float now) {
    const glm::vec2 mouse(Engine::Input::mousePosition());
    const bool turningButton = Engine::Input::GetMouseButton(1) || Engine::Input::GetMouseButton(2);
    if (!turningButton) _mouseTurning = false;
    if ((Engine::Input::GetMouseButtonDown(1) || Engine::Input::GetMouseButtonDown(2)) && !_mouseTurning &&
        StartsOrbit(mouse)) {
        _mouseTurning = true;
        _mouseLast = mouse;
    }
    if (_mouseTurning) {
        if (mouse != _mouseLast) Turn(mouse - _mouseLast);
        _mouseLast = mouse;
        _lastTouchTime = now;
    }
    // With the default step of 0.9, two notches give 0.81 and one notch back gives about 1.11.
    const float notches = Engine::Input::mouseScrollDelta().y;
    if (notches != 0.0f && InsideModelView(mouse)) {
        modelCamera->Zoom(std::pow(wheelZoomStep, notches));
        _lastTouchTime = now;
    }
}

}  // namespace Kestrum::ApplicationState::GameState::Camera
