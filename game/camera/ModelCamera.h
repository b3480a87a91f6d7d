#pragma once
// The rig that shows the model: a pivot object with a pitch and a child camera at a distance
// behind it. The model's author places poses (ModelCameraSettings) in the model; the game tells
// the rig which pose to glide to, and the rig smooths towards it until it has arrived.
#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "game/camera/ModelCameraSettings.h"
#include "game/controller/GameControllerLinks.h"

namespace Kestrum::Engine {
class Camera;
}

namespace Kestrum::ApplicationState::GameState::Camera {

/// The pose of the rig: pivot position, pivot pitch, camera distance behind the pivot.
struct ModelCameraPose {
    glm::vec3 position{0.0f};
    float rotationX = 0.0f;
    float distance = 10.0f;
};

/// Settings of ModelCamera: what a copy made by Instantiate keeps.
class ModelCameraRigSettings {
public:
    /// The camera, a child of the pivot.
    Engine::Ref<Engine::Camera> camera;
    /// Smoothing time (seconds) of the pivot position.
    float positionLerpSpeed = 100.0f;
    /// Smoothing time (seconds) of the camera distance and of the pivot rotation.
    float distanceLerpSpeed = 100.0f;

protected:
    ModelCameraPose _settingsToLerp;
};

class ModelCamera final : public Engine::Component, public Controller::IModelCameraRig, public ModelCameraRigSettings {
public:
    ModelCamera() = default;
    ModelCamera(const ModelCamera& other);
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    /// Makes `settings` the target, stops the running animation and starts a new one; the
    /// velocities carry over, so a retarget continues the motion smoothly.
    void AnimateCamera(const ModelCameraSettings& settings) override;
    /// The same for a pose given by value; answers the animation's handle (empty when the rig
    /// arrived within the first step).
    Engine::RoutineHandle AnimateCamera(const ModelCameraPose& pose);
    /// An animation runs.
    bool Animating() const override { return _animation.IsRunning(); }
    Engine::RoutineHandle AnimationHandle() const { return _animation; }
    /// Jumps to the pose at once (scene set-up), with the smoothing state at rest.
    void SetPose(const ModelCameraPose& pose);

    /// The pivot's local position.
    glm::vec3 Postiion() const;
    void SetPostiion(const glm::vec3& position);
    /// The pivot's local pitch in degrees, in [0, 360).
    float RotationX() const;
    void SetRotationX(float degrees);
    /// How far the camera sits behind the pivot.
    float Distance() const;
    void SetDistance(float distance);
    Engine::Camera* Camera() const { return camera.Get(); }
    /// The pose being approached.
    const ModelCameraPose& settingsToLerp() const { return _settingsToLerp; }

    // Looking around: the player turns the rig about its pivot and moves the camera nearer or
    // farther; the authored pose stays the target that ReturnToAuthoredPose glides back to.
    /// Lowest and highest pitch (degrees) an orbit reaches; an authored pose outside widens them.
    float minOrbitPitch = -5.0f;
    float maxOrbitPitch = 80.0f;
    /// Nearest and farthest zoom, as a share of the authored distance.
    float minZoom = 0.55f;
    float maxZoom = 1.6f;
    /// Turns the rig by `yawDegrees` about the vertical and `pitchDegrees` about its side, at
    /// once (the finger moves it); a running glide stops.
    void Orbit(float yawDegrees, float pitchDegrees);
    /// Multiplies the camera's distance by `factor`, within the zoom limits.
    void Zoom(float factor);
    /// The player turned or zoomed the rig since it last set off to an authored pose.
    bool Orbited() const { return _orbited; }
    /// Glides back to the authored pose when the player moved away from it.
    void ReturnToAuthoredPose() override;
    /// The pivot's yaw in degrees, in (-180, 180].
    float Yaw() const;

    /// The rig is at `pose` within the arrival tolerances.
    bool HasArrived(const ModelCameraPose& pose) const;
    /// Angle-wise smoothing of a rotation: each Euler angle takes the shortest way round.
    static glm::quat SmoothDampAngles(const glm::quat& current, const glm::quat& target, glm::vec3& velocity,
                                      float smoothTime, float deltaTime);

private:
    Engine::Routine AnimationRoutine();
    /// One smoothing step towards the target with this frame's delta time.
    void Advance(float deltaTime);
    Engine::Transform* CameraTransform() const;

    glm::vec3 _rotationVelocity{0.0f};
    glm::vec3 _positionVelocity{0.0f};
    glm::vec3 _cameraVelocity{0.0f};
    Engine::RoutineHandle _animation;
    bool _orbited = false;
};

}  // namespace Kestrum::ApplicationState::GameState::Camera
