#pragma once
// Looking around the model: one finger dragged over empty model-view space turns the model camera
// about its pivot, two fingers pinch to zoom; with a mouse, the right or middle button drags the
// turn and the wheel zooms. Presses that begin on a brick are left to picking. When nobody has
// touched the model view for a while the camera glides back to the pose the model's author chose.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Kestrum::ApplicationState::GameState::Camera {

class ModelCamera;

/// Settings of ModelViewOrbit: what a copy made by Instantiate keeps.
struct ModelViewOrbitSettings {
    Engine::Ref<ModelCamera> modelCamera;
    /// Degrees of turn for a drag across the whole screen height.
    float degreesPerScreenHeight = 200.0f;
    /// Seconds without a touch on the model view before the camera returns to its authored pose.
    float returnDelay = 3.0f;
    /// Distance factor of one wheel notch towards the model.
    float wheelZoomStep = 0.9f;
    /// A press at this screen point touches a brick (in the box or in the model): it is picking's.
    std::function<bool(glm::vec2 screen)> pressTouchesBrick;
    /// The player may look around now (the build is under way; null: always).
    std::function<bool()> lookingAllowed;
};

class ModelViewOrbit final : public Engine::Component, public ModelViewOrbitSettings {
public:
    ModelViewOrbit() = default;
    ModelViewOrbit(const ModelViewOrbit& other);
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    void Update() override;

    /// A press beginning here would turn the camera: inside the model view, on no brick.
    bool StartsOrbit(glm::vec2 screen) const;
    /// A finger or mouse button is turning or zooming the camera.
    bool Looking() const { return !_fingers.empty() || _mouseTurning; }
    /// Game time of the last touch on the model view.
    float LastTouchTime() const { return _lastTouchTime; }

private:
    struct OrbitFinger {
        int fingerId;
        glm::vec2 last;
    };
    bool InsideModelView(glm::vec2 screen) const;
    void TrackFingers(float now);
    void TrackMouse(float now);
    void Turn(glm::vec2 delta);
    void Forget();

    std::vector<OrbitFinger> _fingers;
    float _pinchDistance = 0.0f;
    bool _mouseTurning = false;
    glm::vec2 _mouseLast{0.0f};
    float _lastTouchTime = -1e9f;
};

}  // namespace Kestrum::ApplicationState::GameState::Camera
