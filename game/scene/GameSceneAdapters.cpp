/*
 * Forwards picking's questions to the game controller and the box builder, switches off physics
 * for installed bricks, and places the two teleport points on the border between the views. The
 * forwarding classes hold just a reference and give a neutral answer once its target is gone. The
 * physics component works from two sides: the spawner's event switches a body on, while LateUpdate
 * switches off the bodies and colliders of installed bricks. The aligner reads the cameras'
 * current rectangles and poses on each run, so it follows whatever layout was applied before it.
 */
#include "game/scene/GameSceneAdapters.h"

#include "engine/app/Application.h"
#include "engine/core/Geometry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/box/BricksSpawner.h"
#include "game/box/BuildingBoxBuilder.h"
#include "game/bricks/GameBrick.h"
#include "game/controller/GameController.h"
#include "game/model/GameModel.h"
#include "game/progress/BuildingStage.h"

namespace Kestrum::ApplicationState::GameState::Scene {

using Bricks::GameBrick;

GameControllerPicking::GameControllerPicking(Controller::GameController* controller) : _controller(controller) {}

bool GameControllerPicking::LoadIsComplete() const { return _controller && _controller->LoadIsComplete(); }

std::shared_ptr<Progress::BuildingBrick> GameControllerPicking::GetPickingBrick(const std::string& coloredID) const {
    return _controller ? _controller->GetPickingBrick(coloredID) : nullptr;
}

std::vector<std::shared_ptr<Progress::BuildingBrick>> GameControllerPicking::GetCurrentBuildingBricks() const {
    return _controller ? _controller->GetCurrentBuildingBricks()
                       : std::vector<std::shared_ptr<Progress::BuildingBrick>>{};
}

bool GameControllerPicking::TryPickBrick(GameBrick* gameBrick, GameBrick* modelBrick) {
    return _controller && _controller->TryPickBrick(gameBrick, modelBrick);
}

void GameControllerPicking::SpawnBrick(GameBrick& brick) {
    if (_controller) _controller->SpawnBrick(brick);
}

int GameControllerPicking::GetCurrentBricksCount() const {
    return _controller ? _controller->GetCurrentBricksCount() : 0;
}

// Without a controller the factor is 1, which leaves whatever is multiplied by it unchanged.
float GameControllerPicking::ConnectBrickDiretionMultiplier() const {
    return _controller ? _controller->ConnectBrickDiretionMultiplier() : 1.0f;
}

// Once the builder is gone, the four walls move a million units out from the origin, so a position
// tested against them still counts as inside the box.
BoxBuilderWalls::BoxBuilderWalls(Box::BuildingBoxBuilder* box) : _box(box) {}
float BoxBuilderWalls::BoxZ() const { return _box ? _box->BoxZ() : 1.0f; }
glm::vec3 BoxBuilderWalls::LeftBoxPos() const { return _box ? _box->LeftBoxPos() : glm::vec3(-1e6f, 0.0f, 0.0f); }
glm::vec3 BoxBuilderWalls::RightBoxPos() const { return _box ? _box->RightBoxPos() : glm::vec3(1e6f, 0.0f, 0.0f); }
glm::vec3 BoxBuilderWalls::BottomBoxPos() const { return _box ? _box->BottomBoxPos() : glm::vec3(0.0f, 0.0f, -1e6f); }
glm::vec3 BoxBuilderWalls::TopBoxPos() const { return _box ? _box->TopBoxPos() : glm::vec3(0.0f, 0.0f, 1e6f); }

// The spawner has to be assigned before this runs, because the subscription is not tried again
// later. The handler captures nothing, so it does not depend on this component's state.
void FinishedBricksPhysics::Awake() {
    if (!spawner) return;
    _spawnSubscription = spawner->SpawnEvent.Subscribe([](GameBrick* brick) {
        if (!brick) return;
        if (Engine::Rigidbody* body = brick->MainRigidbody(); body && !body->enabled()) body->SetEnabled(true);
    });
}

// An id of 0 means Awake never subscribed, so there is nothing to undo.
void FinishedBricksPhysics::OnDestroy() {
    if (spawner && _spawnSubscription) spawner->SpawnEvent.Unsubscribe(_spawnSubscription);
}

void FinishedBricksPhysics::LateUpdate() {
    Controller::GameController* game = controller.Get();
    Model::GameModel* model = game ? game->GameModel() : nullptr;
    if (!model) return;
    // A different model object makes the cached brick list stale. It is collected anew, and the
    // count is reset to -1, which no real count equals, so the walk below runs in this same frame.
    if (_model.Get() != &model->gameObject()) {
        _model = &model->gameObject();
        _bricks.clear();
        for (GameBrick* brick : model->gameObject().GetComponentsInChildren<GameBrick>(true))
            _bricks.emplace_back(brick);
        _installedSeen = -1;
    }
    // Bricks become installed one at a time: the list is walked again only when one was.
    if (game->GetCurrentBricksCount() == _installedSeen) return;
    // The test is for any difference, so a count that falls also triggers a walk. Remembering it
    // before the loop keeps the following frames cheap until the count moves again.
    _installedSeen = game->GetCurrentBricksCount();
    for (auto& ref : _bricks) {
        GameBrick* brick = ref.Get();
        // Bricks destroyed since the list was built read as null here and are passed over.
        if (!brick || !brick->Installed()) continue;
        bool trimmed = false;
        if (Engine::Rigidbody* body = brick->MainRigidbody(); body && body->enabled()) {
            body->SetEnabled(false);
            trimmed = true;
        }
        for (Engine::Collider* collider : brick->MainColliders())
            if (collider->enabled()) collider->SetEnabled(false);
        if (Engine::Collider* picking = brick->PickingCollider(); picking && picking->enabled())
            picking->SetEnabled(false);
        // Counts switched-off bodies, not colliders: a brick whose body was already off adds
        // nothing, and one switched on again by a spawn and then trimmed adds another. The total
        // carries on across models.
        if (trimmed) ++_trimmed;
    }
}

TeleportPointsAligner::TeleportPointsAligner(const TeleportPointsAligner& other)
    : Component(other), TeleportPointsAlignerSettings(other) {}

void TeleportPointsAligner::VisitReferences(Engine::ReferenceVisitor& references) {
    references(bricksCamera, modelCamera, brickZoneTeleportPoint, modelZoneTeleportPoint, modelDragPlane);
}

// Sends a ray from each camera through the same screen pixel and puts each teleport point where
// its ray meets that view's drag plane. Nothing moves unless both cameras and both points are set.
void TeleportPointsAligner::Align() {
    if (!bricksCamera || !modelCamera || !brickZoneTeleportPoint || !modelZoneTeleportPoint) return;
    const Engine::Rect& box = bricksCamera->rect();
    // The middle of the box view's upper edge, in pixels. With a rectangle from 0.05 and 0.40 high
    // on a 2000 pixel screen, the height is 900.
    glm::vec2 border(0.5f * static_cast<float>(Engine::Screen::width()),
                     (box.y + box.height) * static_cast<float>(Engine::Screen::height()));
    float enter = 0.0f;
    Engine::Ray boxRay = bricksCamera->ScreenPointToRay(border);
    Engine::Plane boxPlane(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, brickZoneDraggingHeight, 0.0f));
    // When the ray misses the plane, the point keeps its last position.
    if (boxPlane.Raycast(boxRay, enter)) brickZoneTeleportPoint->transform().SetPosition(boxRay.GetPoint(enter));
    Engine::Ray modelRay = modelCamera->ScreenPointToRay(border);
    // With no drag plane object, the plane is taken from the model camera's own position and
    // forward direction.
    const Engine::Transform& plane = modelDragPlane ? modelDragPlane->transform() : modelCamera->transform();
    Engine::Plane modelPlane(plane.forward(), plane.position());
    if (modelPlane.Raycast(modelRay, enter)) modelZoneTeleportPoint->transform().SetPosition(modelRay.GetPoint(enter));
}

}  // namespace Kestrum::ApplicationState::GameState::Scene
