/*
 * Moves a part of the model in two ways: turning it into a stored pose, and sliding it into its
 * place in the parent part. Both run as routines that take one step per frame. For a turn, the
 * pivot is first moved to the centre of the visible bricks, and _returnPart holds the way back,
 * run either by PoseRoutine on arrival or by StopAnimatePartPosition. The model's RotatingPart
 * names the part being turned, so that a new turn ends the previous one first.
 */
#include "game/model/ModelPart.h"

#include <algorithm>

#include "application/links/Links.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/bricks/GameBrick.h"
#include "game/camera/ModelCameraSettings.h"
#include "game/model/GameModel.h"
#include "game/model/ModelBricksGroup.h"
#include "game/model/ModelPositionSettings.h"
#include "game/model/Smoothing.h"

namespace Kestrum::ApplicationState::GameState::Model {

using Engine::Transform;

void ModelPart::Initialize(ModelStage* parentStage, class GameModel* gameModel) {
    ModelRootStage::Initialize(parentStage, gameModel);
    _parentPart = dynamic_cast<ModelPart*>(parentStage);
}

void ModelPart::VisitReferences(Engine::ReferenceVisitor& references) {
    ModelRootStage::VisitReferences(references);
    references(InstallingCameraSettings, InstallingRootPartPosition, _parentPart);
}

// The delta is added to local positions, so it is measured in this part's space, not in the
// world's.
void ModelPart::ShiftChildren(const glm::vec3& delta) {
    for (Transform* child : transform().children()) child->SetLocalPosition(child->localPosition() + delta);
}

Engine::Bounds ModelPart::GetPartCurrentBounds() const {
    // The box starts as a point at the pivot, so a part without visible bricks turns about its
    // pivot. It also keeps the pivot inside: with bricks from x = 2 to 6 and the pivot at 0, the
    // centre is 3, not 4.
    Engine::Bounds bounds(transform().position(), glm::vec3(0.0f));
    VisitBricks([&](Bricks::GameBrick* brick) {
        if (!brick || brick->IgnoredByModel() || !brick->gameObject().activeSelf()) return true;
        ModelBricksGroup* group = brick->ModelBricksGroup();
        ModelStage* phase = group ? group->ParentStage() : nullptr;
        // Brick, group, phase, part: the phase must hang directly in this part, which leaves out
        // bricks of sub-parts.
        if (phase && phase->ParentStage() == this) bounds.Encapsulate(brick->WorldBounds());
        return true;
    });
    return bounds;
}

Engine::RoutineHandle ModelPart::AnimatePartPosition(const ModelPositionSettings* settings,
                                                     const Transform& modelTransform) {
    class GameModel* model = GameModel();
    // This may be the same part. It has to stop before anything is measured, because stopping puts
    // its pivot back. Null settings therefore still end a running turn.
    if (model && model->RotatingPart()) model->RotatingPart()->StopAnimatePartPosition();
    if (!settings) return {};
    // Set before the routine starts, since a turn that ends in its first step clears it again.
    if (model) model->SetRotatingPart(this);

    glm::vec3 targetPosition;
    glm::quat targetRotation;
    settings->LoadPosition(targetPosition, targetRotation, modelTransform);

    // Turn about the centre of what has been built, not about the pivot: move the pivot there and
    // the children the other way, so nothing moves on screen.
    Transform& t = transform();
    Engine::Bounds bounds = GetPartCurrentBounds();
    glm::vec3 centerOffset = bounds.center - t.position();
    Transform* first = t.childCount() > 0 ? t.GetChild(0) : nullptr;
    glm::vec3 childrenOffset = first ? first->InverseTransformVector(centerOffset) : glm::vec3(0.0f);

    // A trial run: the part takes the target rotation just long enough to measure where its centre
    // then lies from the pivot, and is put back before the real move.
    glm::vec3 rememberedPosition = t.position();
    glm::quat rememberedRotation = t.rotation();
    t.SetPosition(rememberedPosition + centerOffset);
    ShiftChildren(-childrenOffset);
    t.SetRotation(targetRotation);
    glm::vec3 offsetAtTarget = first ? first->TransformVector(childrenOffset) : glm::vec3(0.0f);
    t.SetPositionAndRotation(rememberedPosition, rememberedRotation);
    ShiftChildren(childrenOffset);

    // The moved pivot must aim at the centre's place, not the pivot's. With a centre offset of (2,
    // 0, 0), a half turn about Y makes it (-2, 0, 0), so a target x of 10 becomes 8; _returnPart
    // then subtracts -2 and lands on 10.
    glm::vec3 animationTarget = targetPosition + offsetAtTarget;

    t.SetPosition(t.position() + centerOffset);
    ShiftChildren(-childrenOffset);

    // The world offset is worked out anew from the rotation at the time of the call, as the turn
    // may be stopped halfway. Each run undoes one shift.
    _returnPart = [this, childrenOffset] {
        Transform& self = transform();
        Transform* child = self.childCount() > 0 ? self.GetChild(0) : nullptr;
        glm::vec3 worldOffset = child ? child->TransformVector(childrenOffset) : glm::vec3(0.0f);
        self.SetPosition(self.position() - worldOffset);
        ShiftChildren(childrenOffset);
    };

    Engine::RoutineHandle handle = StartRoutine(PoseRoutine(animationTarget, targetRotation, _returnPart));
    // A pose reached within the first step has already cleaned up after itself.
    _animatePartPositionRoutine = handle.IsRunning() ? handle : Engine::RoutineHandle();
    return handle;
}

Engine::Routine ModelPart::PoseRoutine(glm::vec3 targetPosition, glm::quat targetRotation,
                                       std::function<void()> returnAction) {
    Transform& t = transform();
    while (true) {
        glm::vec3 d = t.position() - targetPosition;
        // The dot product is a squared distance, so 0.001 accepts about 0.032 units.
        if (glm::dot(d, d) <= 0.001f && QuaternionAngle(t.rotation(), targetRotation) <= 0.001f) {
            // The exact pose comes before the return action, which derives its offset from the
            // rotation.
            t.SetPositionAndRotation(targetPosition, targetRotation);
            if (returnAction) returnAction();
            _animatePartPositionRoutine = {};
            class GameModel* model = GameModel();
            if (model && model->RotatingPart() == this) model->SetRotatingPart(nullptr);
            co_return;
        }
        float dt = Engine::Time::deltaTime();
        t.SetPosition(SmoothDamp(t.position(), targetPosition, _speedVelocity, 0.2f, dt));
        // Covers a share of the remaining turn: a tenth of it at a frame time of 0.02 s.
        t.SetRotation(LerpUnclamped(t.rotation(), targetRotation, 5.0f * dt));
        co_await Engine::NextFrame();
    }
}

void ModelPart::StopAnimatePartPosition() {
    // A finished turn has cleared its handle, so its shift is not undone twice.
    if (!_animatePartPositionRoutine.IsValid()) return;
    StopRoutine(_animatePartPositionRoutine);
    _animatePartPositionRoutine = {};
    if (_returnPart) _returnPart();
    class GameModel* model = GameModel();
    if (model && model->RotatingPart() == this) model->SetRotatingPart(nullptr);
}

Engine::RoutineHandle ModelPart::AnimateInstallPart() {
    gameObject().SetActive(true);
    // The pose animation is cut short; its handle stays set until the model stops it.
    if (_animatePartPositionRoutine.IsValid()) StopRoutine(_animatePartPositionRoutine);
    Transform& t = transform();
    t.SetLocalPosition(ModelPosition);
    t.SetLocalEulerAngles(ModelRotation);
    _connectPosition = t.localPosition();
    // Starts half a unit, times the world scale, back along the connect direction: (0, -1, 0) at
    // scale 1 starts 0.5 above the place.
    t.SetLocalPosition(t.localPosition() - connectDirection * (0.5f * t.lossyScale().x));
    return StartRoutine(InstallRoutine());
}

Engine::Routine ModelPart::InstallRoutine() {
    Transform& t = transform();
    while (!IsInPlace(t, _connectPosition)) {
        if (SlideIntoPlaceStep(t, _connectPosition))
            if (auto* sound = Infrastructure::Links::FindLink<Infrastructure::Links::ISoundLink>())
                sound->Play(Infrastructure::Links::GameSound::PasteBrick, true, 1.0f, 1.0f);
        co_await Engine::NextFrame();
    }
    t.SetLocalPosition(_connectPosition);
    // Keeps the routine running half a second longer, so whoever waits for it sees the part at
    // rest.
    co_await Engine::WaitForSeconds(0.5f);
}

}  // namespace Kestrum::ApplicationState::GameState::Model
