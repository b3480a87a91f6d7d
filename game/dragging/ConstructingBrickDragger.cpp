/*
 * Carries one picked brick with the finger through two camera views, the box below and the model
 * above. StartDragging takes the brick and its possible destinations and switches its physics off;
 * Update then picks the zone from the finger, moves the brick across when the zone changed, finds
 * the nearest destination and hands over to that zone's drag method. ReleaseDragging ends the drag
 * and restores layer, physics and outline. The flag _teleportedToModelZone records which side the
 * brick is on, so a crossing is carried out once.
 */
#include "game/dragging/ConstructingBrickDragger.h"

#include <algorithm>
#include <limits>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/bricks/GameBrick.h"
#include "game/input/TouchInputController.h"
#include "game/model/Smoothing.h"

namespace Kestrum::ApplicationState::GameState::Dragging {

using Bricks::GameBrick;
using Engine::Ref;

namespace {
constexpr float RayLength = 100.0f;

// The layer goes on the main renderer's object, which need not be the brick's own; a brick without
// a renderer is left alone.
void SetRendererLayer(GameBrick& brick, int layer) {
    if (Engine::MeshRenderer* renderer = brick.MainRenderer()) renderer->gameObject().SetLayer(layer);
}
}  // namespace

ConstructingBrickDragger::ConstructingBrickDragger()
    : _inputController(std::make_unique<Input::TouchInputController>()) {}

// A copy takes over the settings but makes its own input controller instead of sharing one.
ConstructingBrickDragger::ConstructingBrickDragger(const ConstructingBrickDragger& other)
    : Component(other),
      ConstructingBrickDraggerSettings(other),
      _inputController(std::make_unique<Input::TouchInputController>()) {}

ConstructingBrickDragger::~ConstructingBrickDragger() = default;

void ConstructingBrickDragger::VisitReferences(Engine::ReferenceVisitor& references) {
    references(_bricksZoneCamera, _modelZoneCamera, _bricksZoneDraggingPlane, _modelZoneDraggingPlane,
               _brickZoneTeleportPoint, _modelZoneTeleportPoint);
}

bool ConstructingBrickDragger::IsDragging() const { return static_cast<bool>(_draggingBrick); }
Engine::Camera* ConstructingBrickDragger::BricksCamera() const { return _bricksZoneCamera.Get(); }
GameBrick* ConstructingBrickDragger::ClosestDestBrick() const { return _closestDestBrick.Get(); }
GameBrick* ConstructingBrickDragger::DraggingBrick() const { return _draggingBrick.Get(); }

void ConstructingBrickDragger::StartDragging(GameBrick* brick, std::vector<Ref<GameBrick>> destinationBricks,
                                             int pressedInput) {
    // Ends a running drag first, or its brick would stay without physics. A null brick therefore
    // just cancels the current drag.
    ReleaseDragging();
    if (!brick) return;
    _draggingBrick = brick;
    _destinationBricks = std::move(destinationBricks);
    _selectedInputPress = pressedInput;
    // No simulation while dragged: the finger places it.
    brick->EnablePhysics(false, false);
    _teleportedToModelZone = false;
}

// Leaves the brick at its current position and forgets both it and the closest destination, so a
// caller that needs either must read them before this call.
void ConstructingBrickDragger::ReleaseDragging() {
    GameBrick* brick = _draggingBrick.Get();
    if (brick) {
        SetRendererLayer(*brick, Engine::Layers::Default);
        brick->EnablePhysics(true, false);
        brick->SetOutline(false, SnapOwnKindColor);
    }
    _draggingBrick = nullptr;
    _closestDestBrick = nullptr;
    _teleportedToModelZone = false;
}

glm::vec2 ConstructingBrickDragger::DragScreenPoint(int press) const {
    glm::vec3 p = _inputController ? _inputController->KestrumPickPressPosition(press) : glm::vec3(0.0f);
    // Screen y grows upwards, so the drag point lies 0.35 inch above the finger: 56 pixels at 160
    // dpi. The zone test uses this raised point too, so the brick changes views before the finger
    // reaches the border.
    return {p.x, p.y + 0.35f * Engine::Screen::dpi()};
}

void ConstructingBrickDragger::TeleportToModelZone(GameBrick& brick) {
    // If a point or camera is missing, neither the brick nor the flag changes, and Update tries
    // again next time.
    if (!_brickZoneTeleportPoint || !_modelZoneTeleportPoint || !_bricksZoneCamera || !_modelZoneCamera) return;
    Engine::Transform& t = brick.transform();
    // Keeps the world offset from the teleport point: a brick at x 3 beside a point at x 2 lands
    // at x 11 when the other point is at x 10.
    glm::vec3 position = t.position() - _brickZoneTeleportPoint->transform().position() +
                         _modelZoneTeleportPoint->transform().position();
    // Takes the rotation relative to the box camera and reapplies it under the model camera, so
    // the brick keeps its orientation on screen. Normalizing stops rounding errors from building
    // up over repeated crossings.
    glm::quat rotation = _modelZoneCamera->transform().rotation() *
                         glm::inverse(_bricksZoneCamera->transform().rotation()) * t.rotation();
    t.SetPositionAndRotation(position, glm::normalize(rotation));
    _teleportedToModelZone = true;
}

void ConstructingBrickDragger::TeleportToBricksZone(GameBrick& brick) {
    if (!_brickZoneTeleportPoint || !_modelZoneTeleportPoint || !_bricksZoneCamera || !_modelZoneCamera) return;
    Engine::Transform& t = brick.transform();
    glm::vec3 position = t.position() - _modelZoneTeleportPoint->transform().position() +
                         _brickZoneTeleportPoint->transform().position();
    glm::quat rotation = _bricksZoneCamera->transform().rotation() *
                         glm::inverse(_modelZoneCamera->transform().rotation()) * t.rotation();
    t.SetPositionAndRotation(position, glm::normalize(rotation));
    _teleportedToModelZone = false;
}

void ConstructingBrickDragger::Update() {
    GameBrick* brick = _draggingBrick.Get();
    // Without destinations the brick is not moved at all, though the drag still counts as running.
    if (!brick || _destinationBricks.empty() || !_bricksZoneCamera) return;

    glm::vec2 s = DragScreenPoint(_selectedInputPress);
    const Engine::Rect& view = _bricksZoneCamera->rect();
    // The box view is the lower part of the screen; its top border belongs to the model view.
    // Compared in pixels, so a finger exactly on the border is in the model view whatever the rounding.
    _inBricksZone = s.y < (view.y + view.height) * static_cast<float>(Engine::Screen::height());

    // Has to come before the search below, which measures from the brick's position and would
    // otherwise use the zone just left.
    if (_inBricksZone && _teleportedToModelZone)
        TeleportToBricksZone(*brick);
    else if (!_inBricksZone && !_teleportedToModelZone)
        TeleportToModelZone(*brick);

    GameBrick* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    glm::vec3 position = brick->transform().position();
    for (const auto& destination : _destinationBricks) {
        if (!destination) continue;
        glm::vec3 d = destination->transform().position() - position;
        // Squared distances order the same way as real ones and need no square root. On a tie the
        // earlier destination wins, and nearest stays null if the list holds only empty
        // references.
        float distance = glm::dot(d, d);
        if (distance < best) {
            best = distance;
            nearest = destination.Get();
        }
    }
    _closestDestBrick = nearest;

    if (_inBricksZone)
        DragInBricksZone(*brick, s, nearest);
    else
        DragInModelZone(*brick, s, nearest);
}

void ConstructingBrickDragger::DragInBricksZone(GameBrick& brick, glm::vec2 s, GameBrick* nearest) {
    SetRendererLayer(brick, Engine::Layers::Default);
    brick.SetOutline(false, SnapOwnKindColor);
    if (_bricksZoneDraggingPlane) {
        Engine::Transform& plane = _bricksZoneDraggingPlane->transform();
        glm::vec3 p = plane.position();
        // Sets the plane to the dragging height before the ray is cast, since the hit point on it
        // decides how high the brick is carried.
        plane.SetPosition({p.x, _brickZoneDraggingHeight, p.z});
    }
    Engine::RaycastHit hit;
    // On a miss the brick keeps both its position and its rotation.
    if (!Engine::Physics::Raycast(_bricksZoneCamera->ScreenPointToRay(s), hit, RayLength, _dragPlaneLayerMask)) return;
    Engine::Transform& t = brick.transform();
    // Moves the brick's centre, not its origin, to the hit point: with origin 0, centre 0.5 and a
    // hit at 3, the origin goes to 2.5.
    t.SetPosition(t.position() + (hit.point - brick.Center()));
    if (nearest) {
        // A 0.02 s frame covers 0.4 of the remaining turn, and from 0.05 s on all of it. The
        // interpolation does not clamp, so a larger factor would overshoot.
        float factor = std::clamp(Engine::Time::deltaTime() * 20.0f, 0.0f, 1.0f);
        t.SetRotation(Model::LerpUnclamped(t.rotation(), nearest->transform().rotation(), factor));
    }
}

void ConstructingBrickDragger::DragInModelZone(GameBrick& brick, glm::vec2 s, GameBrick* nearest) {
    SetRendererLayer(brick, Engine::Layers::DraggingBrick);
    Engine::Transform& t = brick.transform();
    float rotationFactor = 5.0f;
    _isSnapping = nearest && glm::distance(t.position(), nearest->transform().position()) <= _snapRadius;
    // The kind only chooses the outline colour; a brick also snaps to a destination of another
    // kind.
    bool ownKind = nearest && nearest->SameColoredID(brick);
    brick.SetOutline(_isSnapping, ownKind ? SnapOwnKindColor : SnapOtherKindColor);
    float fraction = std::clamp(Engine::Time::deltaTime() * _modelZoneSnapSpeed, 0.0f, 1.0f);
    if (_isSnapping) {
        // While snapping no ray is cast: the destination replaces the finger as the target, and
        // the turn speeds up from 5 to 20.
        t.SetPosition(glm::mix(t.position(), nearest->transform().position(), fraction));
        rotationFactor = 20.0f;
    } else if (_modelZoneCamera) {
        Engine::RaycastHit hit;
        if (Engine::Physics::Raycast(_modelZoneCamera->ScreenPointToRay(s), hit, RayLength, _dragPlaneLayerMask)) {
            glm::vec3 target = t.position() + (hit.point - brick.Center());
            // Eases towards the finger by the clamped fraction, where the box zone places the
            // brick there at once.
            t.SetPosition(glm::mix(t.position(), target, fraction));
        }
    }
    // Runs even when the ray missed, so here the brick goes on turning towards the nearest
    // destination.
    if (nearest) {
        float factor = std::clamp(Engine::Time::deltaTime() * rotationFactor, 0.0f, 1.0f);
        t.SetRotation(Model::LerpUnclamped(t.rotation(), nearest->transform().rotation(), factor));
    }
}

}  // namespace Kestrum::ApplicationState::GameState::Dragging
