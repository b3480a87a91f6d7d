/*
 * Turns presses on bricks in the box into drags, tap flights to the model, or a shake when the
 * current step has no use for the brick. Update collects the frame's presses and handles them as
 * down, held and up, with selectedGameBrick and selectedInputPress tying the phases of one press
 * together. Flights and shakes are routines that run over many frames and list their brick in
 * bricksInMoving or bricksInShaking, which the press code and the tutorial finger consult. A brick
 * joins the model through gameController->TryPickBrick; one that cannot be placed is handed to
 * SpawnBrick.
 */
#include "game/picking/BrickPickingController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DragJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/bricks/GameBrick.h"
#include "game/camera/ModelCamera.h"
#include "game/dragging/ConstructingBrickDragger.h"
#include "game/input/TouchInputController.h"
#include "game/model/Smoothing.h"
#include "game/progress/BuildingStage.h"
#include "game/tutorial/TutorialService.h"
#include "meta/models/IModelsService.h"
#include "services/config/GamePlayConfig.h"
#include "services/config/LegacyConfigManager.h"

namespace Kestrum::ApplicationState::GameState::Picking {

using Bricks::GameBrick;
using Engine::NextFrame;
using Engine::Ref;
using Infrastructure::Links::FindLink;
using Infrastructure::Links::GameSound;
using Infrastructure::Services::ServicesProvider;

namespace {

// Without a tutorial service the tutorial counts as complete, so Awake shows the hidden objects
// and Update skips the finger.
bool ModelTutorialComplete() {
    auto* tutorial = Features::Tutorial::TutorialService::Instance();
    return !tutorial || tutorial->IsModelTutorialComplete();
}

void SetRendererLayer(GameBrick& brick, int layer) {
    if (Engine::MeshRenderer* renderer = brick.MainRenderer()) renderer->gameObject().SetLayer(layer);
}

void SetWorldY(GameBrick& brick, float y) {
    Engine::Transform& t = brick.transform();
    glm::vec3 p = t.position();
    t.SetPosition({p.x, y, p.z});
}

// Serves both lists: flights are pairs whose first entry is the brick, shakes are plain
// references, and the requires test picks the form at compile time. A null brick is rejected
// first, so it cannot match an entry whose brick is gone.
template <class List>
bool Contains(const List& list, const GameBrick* brick) {
    return brick && std::any_of(list.begin(), list.end(), [&](const auto& entry) {
               if constexpr (requires { entry.first; })
                   return entry.first.Get() == brick;
               else
                   return entry.Get() == brick;
           });
}

}  // namespace

BrickPickingController::BrickPickingController() : _inputController(std::make_unique<Input::TouchInputController>()) {
    brickPickPressedDown.reserve(5);
    brickPickPressedHeld.reserve(5);
    brickPickPressedUp.reserve(5);
}

// Only the two bases are copied. The copy gets its own input controller and does not take over the
// original's press lists.
BrickPickingController::BrickPickingController(const BrickPickingController& other)
    : Component(other),
      BrickPickingControllerSettings(other),
      _inputController(std::make_unique<Input::TouchInputController>()) {
    brickPickPressedDown.reserve(5);
    brickPickPressedHeld.reserve(5);
    brickPickPressedUp.reserve(5);
}

BrickPickingController::~BrickPickingController() = default;

void BrickPickingController::VisitReferences(Engine::ReferenceVisitor& references) {
    references(mainCamera, dragJoint, dragPlane, tutorialHideObjects, brickPoint, modelCamera, dragger,
               brickZoneTeleportPoint, modelZoneTeleportPoint);
}

float BrickPickingController::Now() const { return static_cast<float>(Engine::Time::time()); }

void BrickPickingController::SetInputType(InputType type) {
    _inputType = type;
    if (tutorialHintObject) tutorialHintObject->SetInputType(type);
}

void BrickPickingController::Awake() {
    // Dated one second back, so that second already counts towards the idle time
    // UpdateTutorialFinger waits for.
    lastBrickTouchTime = Now() - 1.0f;
    const bool tutorialComplete = ModelTutorialComplete();
    for (auto& object : tutorialHideObjects)
        if (object) object->SetActive(tutorialComplete);
    // Rays into the box accept both layers, while rays into the model view use brickLayerMask and
    // see Default alone.
    pickingBrickLayerMask = Engine::LayerMask::GetMask("Default", "PickableBrick");
    brickLayerMask = Engine::LayerMask::GetMask("Default");
    dragPlaneLayerMask = Engine::LayerMask::GetMask("DragPlane");

    // Both services are optional: TryShowHelp checks the pointers before it uses them.
    if (ServicesProvider::HasService<Meta::Models::IModelsService>())
        _modelsService = ServicesProvider::GetService<Meta::Models::IModelsService>();
    if (ServicesProvider::HasService<Config::LegacyConfigManager>())
        _gameplayConfig =
            ServicesProvider::GetService<Config::LegacyConfigManager>()->GetConfig<Config::GamePlayConfig>("gameplay");
    // Picking always starts with taps and drags, whatever the stored setting says.
    SetInputType(InputType::TapAndDrag);
    if (!_inputController) _inputController = std::make_unique<Input::TouchInputController>();
    if (helpSelectFactory) helpSelect = helpSelectFactory();
    TryShowHelp();
}

// Restarts the help only when the config enables it and at most 4 models are completed; with 5 it
// stays off. Without a models service the count is not checked.
void BrickPickingController::TryShowHelp() {
    if (!helpSelect || !_gameplayConfig || !_gameplayConfig->EnableAutoHelp) return;
    if (_modelsService && _modelsService->GetCompletedModelsCount() > 4) return;
    helpSelect->ResetShowHelp();
}

// The collider may sit on a child object of the brick, so the search goes up through the parents.
// Null when there is no collider or no brick above it.
GameBrick* BrickPickingController::GetBrickByCollider(const Engine::Collider* collider) {
    return collider ? collider->gameObject().GetComponentInParent<GameBrick>() : nullptr;
}

GameBrick* BrickPickingController::BrickUnderPress(const glm::vec3& screen, Engine::RaycastHit* hit) const {
    if (!mainCamera) return nullptr;
    Engine::RaycastHit local;
    // Callers that don't need the hit pass null and the ray writes to the local one. A hit can be
    // filled in although the answer is null, when the collider belongs to no brick, so check the
    // returned brick first.
    Engine::RaycastHit& result = hit ? *hit : local;
    if (!Engine::Physics::Raycast(mainCamera->ScreenPointToRay(screen), result, RayLength, pickingBrickLayerMask))
        return nullptr;
    return GetBrickByCollider(result.collider.Get());
}

GameBrick* BrickPickingController::ModelBrickUnderPress(const glm::vec3& screen) const {
    Engine::Camera* view = modelCamera ? modelCamera->Camera() : nullptr;
    if (!view) return nullptr;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(view->ScreenPointToRay(screen), hit, RayLength, brickLayerMask)) return nullptr;
    return GetBrickByCollider(hit.collider.Get());
}

bool BrickPickingController::IsFlying(const GameBrick* brick) const { return Contains(bricksInMoving, brick); }
bool BrickPickingController::IsShaking(const GameBrick* brick) const { return Contains(bricksInShaking, brick); }

// Null has two meanings here: the brick is not flying, or the spot it flies to no longer exists.
GameBrick* BrickPickingController::FlightDestination(const GameBrick* brick) const {
    for (const auto& [flying, destination] : bricksInMoving)
        if (flying.Get() == brick) return destination.Get();
    return nullptr;
}

// Counts live bricks only, so an entry whose brick was destroyed does not hold the tutorial finger
// back until it is swept out.
std::size_t BrickPickingController::FlyingCount() const {
    return static_cast<std::size_t>(std::count_if(bricksInMoving.begin(), bricksInMoving.end(),
                                                  [](const auto& e) { return static_cast<bool>(e.first); }));
}

std::size_t BrickPickingController::ShakingCount() const {
    return static_cast<std::size_t>(std::count_if(bricksInShaking.begin(), bricksInShaking.end(),
                                                  [](const auto& e) { return static_cast<bool>(e); }));
}

// Drops entries by their flying or shaking brick alone. A flight that lost just its destination
// stays listed, because its routine is still running and removes the entry itself.
void BrickPickingController::ForgetGoneBricks() {
    std::erase_if(bricksInMoving, [](const auto& e) { return !e.first; });
    std::erase_if(bricksInShaking, [](const auto& e) { return !e; });
}

// Need is judged by ColoredID, not by the single brick: two loose bricks with the same ID are both
// needed while the controller still answers for that ID.
bool BrickPickingController::IsNeeded(GameBrick& brick) const {
    return gameController && gameController->GetPickingBrick(brick.ColoredID()) != nullptr;
}

// Joins the spots of the current building bricks into one list. It is a fresh copy, so callers may
// filter and sort it; without a controller it is empty.
std::vector<Ref<GameBrick>> BrickPickingController::CurrentModelBricks() const {
    std::vector<Ref<GameBrick>> bricks;
    if (!gameController) return bricks;
    for (const auto& kind : gameController->GetCurrentBuildingBricks())
        if (kind) bricks.insert(bricks.end(), kind->modelBricks.begin(), kind->modelBricks.end());
    return bricks;
}

void BrickPickingController::PlaySound(bool error) const {
    if (auto* sound = FindLink<Infrastructure::Links::ISoundLink>())
        sound->Play(error ? GameSound::TakeBrickError : GameSound::TakeBrick, true, 1.0f, 1.0f);
}

void BrickPickingController::ClearSelection() { selectedGameBrick = nullptr; }

// ---- every frame ----

void BrickPickingController::Update() {
    // Nothing is read from the input until the model is loaded, and the handlers below rely on
    // this check when they use gameController and mainCamera directly.
    if (!gameController || !gameController->LoadIsComplete() || !mainCamera || !_inputController) return;
    ForgetGoneBricks();
    _inputController->KestrumPickPressedDown(brickPickPressedDown);
    _inputController->KestrumPickPressedHeld(brickPickPressedHeld);
    _inputController->KestrumPickPressedUp(brickPickPressedUp);

    // The order matters: the down phase selects the brick that the held and up phases act on, so a
    // press listed as both down and up in one frame is still handled completely.
    HandlePressesDown();
    HandlePressesHeld();
    HandlePressesUp();

    // Emptied once handled, so no press id is carried over into the next frame.
    brickPickPressedDown.clear();
    brickPickPressedHeld.clear();
    brickPickPressedUp.clear();

    if (!ModelTutorialComplete()) UpdateTutorialFinger();
}

void BrickPickingController::HandlePressesDown() {
    // One brick is held at a time: further fingers are ignored until the up phase clears the
    // selection.
    if (brickPickPressedDown.empty() || selectedGameBrick) return;
    for (int id : brickPickPressedDown) {
        Engine::RaycastHit hit;
        GameBrick* brick = BrickUnderPress(_inputController->KestrumPickPressPosition(id), &hit);
        if (!brick) continue;
        selectedGameBrick = brick;
        // A flying brick is moved by its routine and can't be held. The selection is undone and
        // the next finger of this frame gets its chance.
        if (IsFlying(brick)) {
            ClearSelection();
            continue;
        }
        selectedInputPress = id;
        // A new press never inherits the spot a previous drag was over.
        targetOverlayBrick = nullptr;
        // Three outcomes follow. A needed brick is dragged at once if dragging is allowed and it
        // isn't shaking; in tap mode with at most one brick left it flies on the press itself;
        // otherwise the joint takes hold of it and pulls it around the box.
        std::shared_ptr<Progress::BuildingBrick> needed = gameController->GetPickingBrick(brick->ColoredID());
        if (needed && InputAllowsDrag() && !IsShaking(brick)) {
            PlaySound(false);
            if (dragger) dragger->StartDragging(brick, needed->modelBricks, id);
        } else if (needed && gameController->GetCurrentBricksCount() <= 1 && _inputType == InputType::Tap) {
            HandleTapBrick();
            return;
        } else if (dragJoint) {
            // The joint grabs the brick at the touched point rather than at its centre.
            dragJoint->SetAnchor(hit.point);
            dragJoint->SetConnectedBody(brick->MainRigidbody());
            // Brings the drag plane to the height of the touched point: a touch at y 0.4 puts the
            // plane at 0.4. The held phase casts its rays against this plane to move the anchor,
            // so the grab keeps its height.
            if (dragPlane) {
                Engine::Transform& plane = dragPlane->transform();
                glm::vec3 p = plane.position();
                plane.SetPosition({p.x, hit.point.y, p.z});
            }
        }
        // Start of the press, from which the up phase tells a short press from a long one.
        clickDownTime = Now();
        return;
    }
}

void BrickPickingController::HandlePressesHeld() {
    for (int id : brickPickPressedHeld) {
        // Only the finger that selected the brick steers it; the others are skipped.
        if (id != selectedInputPress || !selectedGameBrick) continue;
        glm::vec3 screen = _inputController->KestrumPickPressPosition(id);
        Engine::RaycastHit hit;
        if (Engine::Physics::Raycast(mainCamera->ScreenPointToRay(screen), hit, RayLength, dragPlaneLayerMask)) {
            // Viewport coordinates run from 0 to 1 across the box view, so a point at x 1.05 has
            // just left it on one side.
            glm::vec3 viewport = mainCamera->WorldToViewportPoint(hit.point);
            bool outside = viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f;
            if (outside) {
                if (InputAllowsDrag() && dragger && !dragger->IsDragging() && selectedGameBrick) {
                    // Pushed out of the box view: the brick becomes a dragged one, needed or not.
                    if (dragJoint) dragJoint->SetConnectedBody(nullptr);
                    // The targets are the spots of all current kinds, since this brick may be one
                    // the step doesn't need and then has no spot list of its own.
                    dragger->StartDragging(selectedGameBrick.Get(), CurrentModelBricks(), id);
                }
            } else if (dragJoint) {
                dragJoint->SetAnchor(hit.point);
            }
        }
        if (InputAllowsDrag() && dragger && dragger->IsDragging() && modelCamera && modelCamera->Camera() &&
            selectedGameBrick) {
            Engine::Camera& view = *modelCamera->Camera();
            // The ray starts from the brick's centre as the model camera shows it, not from the
            // finger, so the overlay matches what the brick covers on screen.
            glm::vec3 point = view.WorldToScreenPoint(selectedGameBrick->Center());
            // The brick the player sees under the dragged one: the hits go from the farthest to the
            // nearest, so the nearest one other than the dragged brick is the one that stays.
            std::vector<Engine::RaycastHit>& hits = _overlayHits;
            Engine::Physics::RaycastAll(view.ScreenPointToRay(point), hits, RayLength, brickLayerMask);
            for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
                GameBrick* hitBrick = GetBrickByCollider(it->collider.Get());
                if (hitBrick != selectedGameBrick.Get()) targetOverlayBrick = hitBrick;
            }
        }
    }
}

void BrickPickingController::HandlePressesUp() {
    for (int id : brickPickPressedUp) {
        if (id != selectedInputPress || !selectedGameBrick) continue;
        // The joint lets go before any outcome below, so it no longer pulls at a brick that a
        // flight or shake is about to move.
        if (dragJoint) dragJoint->SetConnectedBody(nullptr);
        const bool shortPress = Now() - clickDownTime < clickThresholdTime;
        // In tap mode a long press has no effect beyond ending the selection.
        if (_inputType == InputType::Tap) {
            if (shortPress) {
                HandleTapBrick();
                lastBrickTouchTime = Now();
            }
        } else if (dragger && dragger->IsDragging()) {
            // A needed brick is dragged from the moment it is pressed, so a quick tap arrives here
            // as a drag. The drag is released first, because the tap starts a routine that takes
            // over the brick's physics and position.
            if (shortPress && dragger->InBricksZone()) {
                dragger->ReleaseDragging();
                HandleTapBrick();
            } else {
                GameBrick* brick = selectedGameBrick.Get();
                // A matching spot directly under the brick wins. Otherwise, outside the bricks
                // zone, the dragger's closest destination is tried, and a brick without one, or
                // refused by the controller, is spawned back. A long drag that ends inside the
                // zone is simply released.
                if (CheckTargetOverlayedBrick()) {
                    gameController->TryPickBrick(brick, targetOverlayBrick.Get());
                } else if (!dragger->InBricksZone()) {
                    GameBrick* destination = dragger->ClosestDestBrick();
                    if (!destination || !gameController->TryPickBrick(brick, destination))
                        gameController->SpawnBrick(*brick);
                }
                // Released last, since InBricksZone and ClosestDestBrick are asked about the drag
                // that is still running.
                dragger->ReleaseDragging();
            }
            lastBrickTouchTime = Now();
        } else if (shortPress) {
            HandleTapBrick();
            lastBrickTouchTime = Now();
        }
        // Lets the next press select again; any remaining ids of this frame are then skipped by
        // the check at the top of the loop.
        ClearSelection();
    }
}

// The overlaid brick must have the selected one's ColoredID and also be a spot of the current
// step; a brick of the same ID elsewhere in the model does not count.
bool BrickPickingController::CheckTargetOverlayedBrick() {
    GameBrick* target = targetOverlayBrick.Get();
    GameBrick* selected = selectedGameBrick.Get();
    if (!target || !selected || target->ColoredID() != selected->ColoredID()) return false;
    for (const auto& spot : CurrentModelBricks())
        if (spot.Get() == target) return true;
    return false;
}

void BrickPickingController::HandleTapBrick() {
    GameBrick* brick = selectedGameBrick.Get();
    if (!brick) return;
    // The need is asked at the moment of the tap, and the routines may still decline: a brick
    // already flying or shaking gets its sound but no second routine.
    if (IsNeeded(*brick)) {
        TryShowHelp();
        PlaySound(false);
        StartRoutine(MoveBrickToBrickZone(brick));
    } else {
        PlaySound(true);
        StartRoutine(ShakeBrick(brick));
    }
}

void BrickPickingController::UpdateTutorialFinger() {
    // The finger shows only when at most one brick is left, nothing is held, dragged, flying or
    // shaking, and the last touch is longer ago than the timeout.
    bool show = gameController->GetCurrentBricksCount() <= 1 && !(dragger && dragger->IsDragging()) &&
                !selectedGameBrick && Now() - lastBrickTouchTime > tutorFingerHoldTimeout && FlyingCount() == 0 &&
                ShakingCount() == 0;
    if (show) {
        GameBrick* attached = tutorialFingerObject ? tutorialFingerObject->AttachedBrick() : nullptr;
        // The attached brick must also lie below height 1 and be at rest. The speeds are compared
        // squared, so 0.0001 means slower than 0.01; a brick without a rigidbody counts as
        // resting.
        show = attached && attached->transform().position().y < 1.0f;
        if (show) {
            Engine::Rigidbody* body = attached->MainRigidbody();
            glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
            glm::vec3 w = body ? body->angularVelocity() : glm::vec3(0.0f);
            show = glm::dot(v, v) < 0.0001f && glm::dot(w, w) < 0.0001f;
        }
    }
    if (tutorialFingerObject) tutorialFingerObject->Activate(show);
    if (tutorialHintObject) tutorialHintObject->Activate(show);
}

// ---- flights and shakes ----

glm::vec3 BrickPickingController::FlightEndPoint(GameBrick& destination) const {
    Engine::Transform& t = destination.transform();
    float multiplier = gameController ? gameController->ConnectBrickDiretionMultiplier() : 1.0f;
    // The flight ends half a brick, times the multiplier, short of the spot against its connect
    // direction. With scale 1, multiplier 1 and direction (0, -1, 0) that is 0.5 above the spot in
    // its parent's space.
    glm::vec3 local = t.localPosition() - destination.ConnectDirection() * (t.lossyScale().x * 0.5f * multiplier);
    return t.parent() ? t.parent()->TransformPoint(local) : local;
}

// Flies a tapped brick in stages: choose a spot, cross the box, jump into the model's world,
// approach the spot, hand over. The reference is held by value because the routine outlives its
// caller, and it is tested again after each wait since the brick or spot may be gone by then.
Engine::Routine BrickPickingController::MoveBrickToBrickZone(Ref<GameBrick> brick) {
    if (!brick || IsFlying(brick.Get()) || IsShaking(brick.Get())) co_return;
    const std::string coloredID = brick->ColoredID();
    glm::vec3 start = brick->transform().position();

    // The current spots, nearest first, without those other flights already go to.
    std::vector<Ref<GameBrick>> candidates = CurrentModelBricks();
    // Spots claimed by other live flights are taken out, so two bricks of one ID tapped in a row
    // head for different spots.
    std::erase_if(candidates, [&](const Ref<GameBrick>& spot) {
        if (!spot) return true;
        for (const auto& [flying, destination] : bricksInMoving)
            if (flying && destination.Get() == spot.Get()) return true;
        return false;
    });
    // Squared distances give the same order without a root, and the stable sort leaves equally
    // distant spots in model order.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Ref<GameBrick>& a, const Ref<GameBrick>& b) {
        glm::vec3 da = a->transform().position() - start, db = b->transform().position() - start;
        return glm::dot(da, da) < glm::dot(db, db);
    });
    Ref<GameBrick> destination;
    for (const auto& spot : candidates)
        if (spot->ColoredID() == coloredID) {
            destination = spot;
            break;
        }
    // No free spot with this ID: the brick stays where it is, untouched, because nothing has been
    // changed yet.
    if (!destination) co_return;

    brick->SetOutline(true, 2.0f, FlyOutlineColor);
    // Physics goes off before the routine starts setting the position itself, otherwise the
    // simulation would work against it.
    brick->EnablePhysics(false, false);
    SetWorldY(*brick, brickLiftHeight);
    // Listed before the first wait, so a press or another flight that comes next already sees both
    // the brick and its spot as taken.
    bricksInMoving.emplace_back(brick, destination);
    glm::vec3 velocity(0.0f);
    auto leave = [this, brick] {
        std::erase_if(bricksInMoving, [&](const auto& e) { return e.first.Get() == brick.Get() || !e.first; });
    };
    // The step stopped needing the brick on its way (drags filled its kind's spots): it goes back
    // into the box as a loose brick the bricks camera draws and a finger can pick.
    auto returnToBox = [this, brick, &leave] {
        // Shared exit for a brick that lost its purpose: it undoes the flight entry, the layer,
        // the physics and the outline before the controller gets the brick.
        leave();
        SetRendererLayer(*brick, Engine::Layers::Default);
        brick->EnablePhysics(true, false);
        brick->SetOutline(false, FlyOutlineColor);
        gameController->SpawnBrick(*brick);
    };

    glm::vec3 endPoint = FlightEndPoint(*destination);
    // The sideways distance between the two cameras. With the model camera at x 20, the box camera
    // at 0 and the end point at 21.5, the brick heads for x 1.5 and appears in line with its spot.
    float cameraShift =
        (modelCamera && modelCamera->Camera() ? modelCamera->Camera()->transform().position().x : 0.0f) -
        mainCamera->transform().position().x;
    const float boxZ = bricksZoneBox ? bricksZoneBox->BoxZ() : 1.0f;

    // Over the box towards the far wall, above where the spot shows in the model view.
    while (brick && destination && brick->transform().position().z < boxZ) {
        // Checked each frame, because a drag can fill the last spot while the brick is under way.
        if (!IsNeeded(*brick)) {
            returnToBox();
            co_return;
        }
        glm::vec3 target(endPoint.x - cameraShift, brickLiftHeight, 1.0f);
        glm::vec3 p = brick->transform().position();
        // A box whose far wall lies beyond the target depth would never be left: cross over there.
        if (glm::dot(target - p, target - p) < 1e-4f) break;
        brick->transform().SetPosition(
            Model::SmoothDamp(p, target, velocity, speedInBrickZone, Engine::Time::deltaTime()));
        co_await NextFrame();
    }
    if (!brick || !destination) {
        leave();
        co_return;
    }

    // Into the model's world, looking the same to the camera that shows it.
    if (brickZoneTeleportPoint && modelZoneTeleportPoint) {
        Engine::Transform& t = brick->transform();
        // Keeps the offset from the teleport point: with the points at x 0 and 20, a brick at 1.5
        // lands at 21.5.
        glm::vec3 p = t.position() - brickZoneTeleportPoint->transform().position() +
                      modelZoneTeleportPoint->transform().position();
        glm::quat r = t.rotation();
        // Takes out the box camera's rotation and applies the model camera's, so the brick keeps
        // its orientation relative to the view.
        if (modelCamera && modelCamera->Camera())
            r = modelCamera->Camera()->transform().rotation() * glm::inverse(mainCamera->transform().rotation()) * r;
        // Normalised because rounding in the product can leave the quaternion slightly off unit
        // length.
        t.SetPositionAndRotation(p, glm::normalize(r));
    }
    SetRendererLayer(*brick, Engine::Layers::DraggingBrick);
    brick->SetOutline(true, 5.0f, FlyOutlineColor);

    while (brick && destination) {
        if (!IsNeeded(*brick)) {
            returnToBox();
            co_return;
        }
        // Worked out anew each frame, so a spot that moves with the model is still met.
        endPoint = FlightEndPoint(*destination);
        Engine::Transform& t = brick->transform();
        glm::vec3 d = t.position() - endPoint;
        // Squared again: the approach ends within 0.1 of the end point.
        if (glm::dot(d, d) <= 0.01f) break;
        // Uses the velocity left from the box leg, so the brick does not stop and start again at
        // the jump.
        t.SetPosition(Model::SmoothDamp(t.position(), endPoint, velocity, speedInModelZone, Engine::Time::deltaTime()));
        // Turns into the spot's pose on the way, so the hand-over to the model brick does not jump.
        t.SetRotation(Model::LerpUnclamped(t.rotation(), destination->transform().rotation(),
                                           std::clamp(Engine::Time::deltaTime() * 12.0f, 0.0f, 1.0f)));
        co_await NextFrame();
    }

    // Hand-over: offered until the controller takes it, as long as the step still needs it.
    while (brick) {
        // A flight whose spot vanished also gets here and is offered without one. If the step no
        // longer needs the brick, it goes back to the box instead of waiting.
        if (!IsNeeded(*brick)) {
            returnToBox();
            co_return;
        }
        // A spot someone else filled meanwhile is left to the controller to replace.
        GameBrick* spot = destination && !destination->Installed() ? destination.Get() : nullptr;
        if (gameController->TryPickBrick(brick.Get(), spot)) break;
        co_await NextFrame();
    }
    // The entry stays until the controller has taken the brick, so up to then a press can't grab
    // it.
    leave();
}

glm::vec2 BrickPickingController::BoxCorrection(const glm::vec3& boundsMin, const glm::vec3& boundsMax, float leftX,
                                                float rightX, float topZ, float bottomZ, bool& outside) {
    // The result holds the shift along x in its x and the shift along z in its y. A left wall at
    // -2 and a corner at -2.3 give +0.3.
    glm::vec2 correction(0.0f);
    outside = false;
    // The bits of i choose the minimum or maximum per axis: 5 is binary 101, so maximum x, minimum
    // y, maximum z. If a brick is too big for the box, the last corner decides and the right and
    // top walls win.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner((i & 1) ? boundsMax.x : boundsMin.x, (i & 2) ? boundsMax.y : boundsMin.y,
                         (i & 4) ? boundsMax.z : boundsMin.z);
        if (corner.x < leftX) {
            correction.x = std::max(correction.x, leftX - corner.x);
            outside = true;
        }
        if (corner.x > rightX) {
            correction.x = std::min(correction.x, rightX - corner.x);
            outside = true;
        }
        if (corner.z > topZ) {
            correction.y = std::min(correction.y, topZ - corner.z);
            outside = true;
        }
        if (corner.z < bottomZ) {
            correction.y = std::max(correction.y, bottomZ - corner.z);
            outside = true;
        }
    }
    return correction;
}

// Plays the refusal: lifts the brick, turns it to its display pose and sways it for shakeTime,
// then gives it back to physics. Bricks already shaking or flying are left alone, so two routines
// don't move the same brick.
Engine::Routine BrickPickingController::ShakeBrick(Ref<GameBrick> brick) {
    if (!brick || IsShaking(brick.Get()) || IsFlying(brick.Get())) co_return;
    if (CurrentModelBricks().empty()) co_return;

    bricksInShaking.push_back(brick);
    brick->EnablePhysics(false, false);
    SetWorldY(*brick, brickLiftHeight);
    const float startTime = Now();
    brick->SetOutline(true, 2.0f, ShakeOutlineColor);
    // The sway is measured from this centre rather than from the last position, so it doesn't add
    // up to a drift.
    float centreX = brick->transform().position().x;

    while (brick && Now() - startTime < shakeTime) {
        Engine::Transform& t = brick->transform();
        glm::quat display = brickPoint ? brickPoint->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // The instruction rotation is applied on top of the display point's rotation, or on no
        // rotation when there is no point.
        glm::quat pose = Engine::EulerToQuat(brick->InstructionRotation()) * display;
        t.SetRotation(Model::LerpUnclamped(t.rotation(), pose,
                                           std::clamp(Engine::Time::deltaTime() * brickRotationSpeed, 0.0f, 1.0f)));
        if (bricksZoneBox) {
            // Measured after the turn, because rotating changes how far the brick reaches towards
            // the walls.
            Engine::Bounds bounds = brick->WorldBounds();
            bool outside = false;
            glm::vec2 c =
                BoxCorrection(bounds.min(), bounds.max(), bricksZoneBox->LeftBoxPos().x, bricksZoneBox->RightBoxPos().x,
                              bricksZoneBox->TopBoxPos().z, bricksZoneBox->BottomBoxPos().z, outside);
            if (outside) {
                t.SetPosition(t.position() + glm::vec3(c.x, 0.0f, c.y));
                // The centre moves along too; otherwise the sway below, which sets x from the
                // centre, would undo the push away from the wall. The z push survives through p.
                centreX += c.x;
            }
        }
        glm::vec3 p = t.position();
        // With centre 2 and strength 0.1 the brick swings between 1.9 and 2.1.
        t.SetPosition({centreX + shakeStrength * std::sin(Now() * shakeSpeed), p.y, p.z});
        co_await NextFrame();
    }
    // The loop also ends when the brick is destroyed, and then there is nothing to restore.
    if (brick) {
        brick->EnablePhysics(true, false);
        brick->SetOutline(false, ShakeOutlineColor);
    }
    // Runs in either case and clears out entries of destroyed bricks as well, so the brick can be
    // tapped or dragged again.
    std::erase_if(bricksInShaking, [&](const Ref<GameBrick>& e) { return !e || e.Get() == brick.Get(); });
}

}  // namespace Kestrum::ApplicationState::GameState::Picking
