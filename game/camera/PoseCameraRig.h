#pragma once
// A model camera rig that takes each pose at once: the pivot at the pose's position and pitch,
// the camera its distance behind. The gliding rig of the game scene replaces it.
#include "engine/scene/Component.h"
#include "game/camera/ModelCameraSettings.h"
#include "game/controller/GameControllerLinks.h"

namespace Kestrum::ApplicationState::GameState::Camera {

class PoseCameraRig final : public Engine::Component, public Controller::IModelCameraRig {
public:
    /// The camera's object, a child of the pivot (this object).
    Engine::Ref<Engine::GameObject> cameraObject;

    void AnimateCamera(const ModelCameraSettings& settings) override {
        transform().SetLocalPosition(settings.Position());
        transform().SetLocalEulerAngles({settings.RotationX(), 0.0f, 0.0f});
        if (cameraObject) cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -settings.Distance()});
    }
    bool Animating() const override { return false; }
};

}  // namespace Kestrum::ApplicationState::GameState::Camera
