/*
 * Animates the finger one step per frame in screen pixels. SetBricks names the brick and its
 * target and restarts the animation, Activate switches it on, and Update picks the motion for the
 * input mode from Pulse, Shrink, Grow and Glide. The phase lives in the scale, the position,
 * tapScaleIncrease and tapAndDragState. Each new glide must start with velocity at zero, or it
 * would carry on with the speed of the last one.
 */
#include "game/tutorial/TutorialFinger.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/bricks/GameBrick.h"
#include "game/model/Smoothing.h"
#include "game/tutorial/TutorialService.h"

namespace Kestrum::Features::Tutorial {

using Infrastructure::Settings::InputType;

void TutorialFinger::Start() {
    // The mode and both scale settings are read once here, so later changes to them have no
    // effect.
    if (brickPickingController) inputType = brickPickingController->GetInputType();
    _scaleLimit = glm::vec3(scaleLimit);
    _scaleChange = glm::vec3(scaleChange);
}

glm::vec3 TutorialFinger::BrickPoint() const {
    // With no brick or camera the finger's own place is returned, so moving there changes nothing.
    if (!attachedBrick || !bricksCamera) return Position();
    glm::vec3 p = bricksCamera->WorldToScreenPoint(attachedBrick->transform().position());
    return {p.x, p.y, 0.0f};
}

glm::vec3 TutorialFinger::TargetPoint() const {
    // The same fallback makes a missing target count as reached, so a drag does not wait for it.
    if (!targetBrick || !modelCamera) return Position();
    glm::vec3 p = modelCamera->WorldToScreenPoint(targetBrick->transform().position());
    return {p.x, p.y, 0.0f};
}

glm::vec3 TutorialFinger::Position() const {
    glm::vec3 p = transform().position();
    return {p.x, p.y, 0.0f};
}

void TutorialFinger::MoveTo(const glm::vec3& screenPoint) {
    // Under an overlay canvas world space is screen pixels; the finger keeps its own depth.
    transform().SetPosition({screenPoint.x, screenPoint.y, transform().position().z});
}

bool TutorialFinger::Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::length2(glm::vec2(a) - glm::vec2(b)) < NearDistanceSquared;
}

bool TutorialFinger::ScaleAt(const glm::vec3& scale) const {
    // With equal axes this allows about 0.018 on each. From 1.0 in steps of 0.005, a shrink
    // towards 0.8 stops at 0.815 after 37 frames. A step wider than the whole window, about 0.036,
    // could jump over the end and never stop.
    return glm::length2(transform().localScale() - scale) < ScaleReachedSquared;
}

void TutorialFinger::TakeBrickScale() {
    if (attachedBrick) transform().SetLocalScale(attachedBrick->transform().localScale());
}

void TutorialFinger::SetBricks(GameBrick* attached, GameBrick* target) {
    attachedBrick = attached;
    targetBrick = target;
    // The bricks are set first because BrickPoint reads them.
    MoveTo(BrickPoint());
    TakeBrickScale();
    tapAndDragState = TapAndDragState::Tapping;
    tapCount = 0;
    tapScaleIncrease = false;
    velocity = glm::vec3(0.0f);
}

void TutorialFinger::Activate(bool active) {
    // Only a switch from off to on snaps to the brick; repeated calls with true leave the running
    // animation alone.
    if (active && !isActive) {
        MoveTo(BrickPoint());
        TakeBrickScale();
    }
    isActive = active;
    if (finger) finger->SetActive(active && !_hiddenForGood);
}

void TutorialFinger::Shrink() {
    if (!ScaleAt(_scaleLimit)) transform().SetLocalScale(transform().localScale() - _scaleChange);
}

void TutorialFinger::Grow() {
    if (!ScaleAt(glm::vec3(1.0f))) transform().SetLocalScale(transform().localScale() + _scaleChange);
}

// Shrinks and grows in turn, and returns true once per cycle, so a caller can count taps by it.
bool TutorialFinger::Pulse() {
    if (tapScaleIncrease) {
        Grow();
        if (ScaleAt(glm::vec3(1.0f))) tapScaleIncrease = false;
        return false;
    }
    Shrink();
    if (!ScaleAt(_scaleLimit)) return false;
    tapScaleIncrease = true;
    return true;
}

void TutorialFinger::Glide(const glm::vec3& to) {
    const float dt = Engine::Time::deltaTime();
    // A stopped clock would divide by zero below.
    if (dt <= 0.0f) return;
    // At 60 frames a second and a speed of 150 this is 1 / (150 / 60) = 0.4 seconds.
    const float smoothTime = 1.0f / (dt * animateMoveSpeed);
    MoveTo(ApplicationState::GameState::Model::SmoothDamp(Position(), to, velocity, smoothTime, dt));
}

void TutorialFinger::Update() {
    auto* tutorial = TutorialService::Instance();
    if (tutorial && tutorial->IsModelTutorialComplete()) {
        // The flag keeps a later Activate(true) from showing the finger again, as disabling only
        // ends the updates.
        _hiddenForGood = true;
        if (finger) finger->SetActive(false);
        SetEnabled(false);
        return;
    }
    if (!attachedBrick || !isActive) return;

    switch (inputType) {
        case InputType::Tap:
            MoveTo(BrickPoint());
            Pulse();
            break;
        case InputType::Drag: {
            const glm::vec3 target = TargetPoint();
            // Place and scale alone tell the phase: away from the target it presses, then glides;
            // at the target it releases; once released it jumps back, which makes it far again and
            // restarts the loop.
            if (!Near(Position(), target)) {
                if (!ScaleAt(_scaleLimit))
                    Shrink();  // the press
                else
                    Glide(target);
            } else if (!ScaleAt(glm::vec3(1.0f))) {
                Grow();  // the release
            } else {
                MoveTo(BrickPoint());
                velocity = glm::vec3(0.0f);
            }
            break;
        }
        case InputType::TapAndDrag:
            switch (tapAndDragState) {
                case TapAndDragState::Tapping:
                    MoveTo(BrickPoint());
                    // Pulse runs first, so a tap counts only when a shrink has ended. At the third
                    // one the finger leaves still pressed.
                    if (Pulse() && ++tapCount >= tapAndDragTapCount) {
                        tapAndDragState = TapAndDragState::MovingToTarget;
                        tapCount = 0;
                        velocity = glm::vec3(0.0f);
                    }
                    break;
                case TapAndDragState::MovingToTarget: {
                    Shrink();
                    const glm::vec3 target = TargetPoint();
                    Glide(target);
                    if (Near(Position(), target)) {
                        tapAndDragState = TapAndDragState::ReturningToBrick;
                        velocity = glm::vec3(0.0f);
                    }
                    break;
                }
                case TapAndDragState::ReturningToBrick: {
                    Grow();
                    const glm::vec3 brick = BrickPoint();
                    Glide(brick);
                    if (Near(Position(), brick)) {
                        // Near accepts a gap of about 2.2 pixels and the growth may be unfinished,
                        // so both are set exactly. The last tap left tapScaleIncrease true, which
                        // would cost the next round a frame.
                        MoveTo(brick);
                        transform().SetLocalScale(glm::vec3(1.0f));
                        tapScaleIncrease = false;
                        tapAndDragState = TapAndDragState::Tapping;
                    }
                    break;
                }
            }
            break;
    }
}

}  // namespace Kestrum::Features::Tutorial
