#pragma once
// Moves the loose brick a finger drags. Over the box view the brick glides on a plane in the box;
// when the finger crosses into the model view the brick is moved ("teleported") into the model's
// world, keeping how it looks on screen, and follows the finger on the model's drag plane there,
// turning towards the nearest spot it could go to and snapping onto it when it comes close.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "game/input/IInputController.h"

namespace Kestrum::Engine {
class Camera;
}
namespace Kestrum::ApplicationState::GameState::Bricks {
class GameBrick;
}

namespace Kestrum::ApplicationState::GameState::Dragging {

/// What a copy of the dragger keeps: its scene wiring and tuning.
struct ConstructingBrickDraggerSettings {
    Engine::Ref<Engine::Camera> _bricksZoneCamera;
    Engine::Ref<Engine::Camera> _modelZoneCamera;
    /// A collider on "DragPlane", lifted to the dragging height in the box.
    Engine::Ref<Engine::GameObject> _bricksZoneDraggingPlane;
    /// The model view's drag plane (the dragger leaves it where it is).
    Engine::Ref<Engine::GameObject> _modelZoneDraggingPlane;
    float _brickZoneDraggingHeight = 1.0f;
    Engine::Ref<Engine::GameObject> _brickZoneTeleportPoint;
    Engine::Ref<Engine::GameObject> _modelZoneTeleportPoint;
    float _modelZoneSnapSpeed = 10.0f;
    float _snapRadius = 0.5f;
};

class ConstructingBrickDragger final : public Engine::Component, public ConstructingBrickDraggerSettings {
public:
    static constexpr glm::vec4 SnapOwnKindColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 SnapOtherKindColor{1.0f, 0.0f, 0.0f, 1.0f};

    ConstructingBrickDragger();
    ConstructingBrickDragger(const ConstructingBrickDragger& other);
    ~ConstructingBrickDragger() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    /// Ends a drag in progress, then drags `brick` with press `pressedInput` towards one of
    /// `destinationBricks` (the spots it may go to).
    void StartDragging(Bricks::GameBrick* brick, std::vector<Engine::Ref<Bricks::GameBrick>> destinationBricks,
                       int pressedInput);
    /// Drops the dragged brick where it is: back on "Default", simulated, no outline.
    void ReleaseDragging();

    bool IsDragging() const;
    /// Where the finger was in the last frame of dragging (kept after a release).
    bool InBricksZone() const { return _inBricksZone; }
    bool IsSnapping() const { return _isSnapping; }
    Engine::Camera* BricksCamera() const;
    Bricks::GameBrick* ClosestDestBrick() const;
    Bricks::GameBrick* DraggingBrick() const;
    bool TeleportedToModelZone() const { return _teleportedToModelZone; }
    const std::vector<Engine::Ref<Bricks::GameBrick>>& DestinationBricks() const { return _destinationBricks; }

    /// Replaces the touch input (the mouse implementation, tests).
    void SetInputController(std::unique_ptr<Input::IInputController> controller) {
        _inputController = std::move(controller);
    }
    /// The screen point the brick follows: the press moved up by 0.35 inch.
    glm::vec2 DragScreenPoint(int press) const;

    void Update() override;

    /// Moves `brick` between the two worlds, keeping its pose relative to the camera that shows it.
    void TeleportToModelZone(Bricks::GameBrick& brick);
    void TeleportToBricksZone(Bricks::GameBrick& brick);

private:
    void DragInBricksZone(Bricks::GameBrick& brick, glm::vec2 screenPoint, Bricks::GameBrick* nearest);
    void DragInModelZone(Bricks::GameBrick& brick, glm::vec2 screenPoint, Bricks::GameBrick* nearest);

    std::unique_ptr<Input::IInputController> _inputController;
    Engine::Ref<Bricks::GameBrick> _draggingBrick;
    std::vector<Engine::Ref<Bricks::GameBrick>> _destinationBricks;
    Engine::Ref<Bricks::GameBrick> _closestDestBrick;
    Engine::LayerMask _brickLayerMask{1 << Engine::Layers::Default};
    Engine::LayerMask _dragPlaneLayerMask{1 << Engine::Layers::DragPlane};
    int _selectedInputPress = 0;
    bool _teleportedToModelZone = false;
    bool _isSnapping = false;
    bool _inBricksZone = false;
};

}  // namespace Kestrum::ApplicationState::GameState::Dragging
