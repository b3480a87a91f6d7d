/*
 * Drives the game like a human player: one long-running routine looks at the scene each pass,
 * decides what a player would do next and acts through injected presses, moves and keys. Each pass
 * first deals with what stands in the way (windows, a finished model, ads, a brick still under
 * way), then looks for a loose brick the current step needs and taps or drags it. When nothing can
 * be taken it pushes a covering brick aside, shakes the box or waits. The random draws share one
 * seeded generator, so their order shapes a run. The status text and the count of completed models
 * are kept per process, and the frame-limit report reads the status to say where the run stood.
 */
#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "application/localization/LocalizationManager.h"
#include "application/windows/BaseTechWindow.h"
#include "application/windows/BaseWindow.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/AdWatcher.h"
#include "game/box/BricksSpawner.h"
#include "game/bricks/GameBrick.h"
#include "game/camera/ModelCamera.h"
#include "game/camera/ModelViewOrbit.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/CompleteGameViewAnimator.h"
#include "game/controller/GameController.h"
#include "game/dragging/ConstructingBrickDragger.h"
#include "game/model/GameModel.h"
#include "game/model/ModelBricksGroup.h"
#include "game/model/ModelStage.h"
#include "game/picking/BrickPickingController.h"
#include "game/progress/BuildingStage.h"
#include "game/scene/GameScene.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialService.h"
#include "game/ui/GameUIController.h"
#include "meta/rank/PlayerRankView.h"

namespace Kestrum::ApplicationState::GameState::Autoplay {

using Bricks::GameBrick;
using Engine::NextFrame;
using Engine::Ref;
using Engine::WaitForSeconds;

namespace {

// One string for the whole process, so that the static status functions work without an instance
// and a status outlives the component that set it. The starting text is what the report shows if
// no Autoplay ever ran.
std::string& StatusText() {
    static std::string status = "the game scene has not started";
    return status;
}

// Kept outside the component because each Play ends after one model, while the number of models
// asked for spans several.
int& CompletedCount() {
    static int completed = 0;
    return completed;
}

/// The centre of a UI object on screen, when it is shown and its button can be pressed.
bool PressableCenter(Engine::Button* button, glm::vec2& point) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    point = Engine::RectTransform::Of(button->gameObject()).WorldRect().center();
    return true;
}

Engine::Ref<Autoplay>& Running() {
    static Engine::Ref<Autoplay> running;
    return running;
}

// The margin is a share of the view: 0.03 accepts x and y strictly between 0.03 and 0.97. Depth is
// not looked at here, so a caller must reject points behind the camera itself.
bool InsideView(const Engine::Camera& camera, glm::vec2 screen, float margin) {
    glm::vec3 v = camera.ScreenToViewportPoint(glm::vec3(screen, 0.0f));
    return v.x > margin && v.x < 1.0f - margin && v.y > margin && v.y < 1.0f - margin;
}

/// "model 60014 "Castle tower", step 7 (Castle/Walls/Level9), needs 2 Brick1x4SolidLightGray, 1 ...".
std::string StepReport(Controller::GameController& controller) {
    const auto& model = controller.ModelParameters();
    std::string text = "model " + std::to_string(model.id) + " \"" + model.name + "\"";
    Progress::BuildingModel* building = controller.BuildingModel();
    Progress::BuildingsBricksGroup* group = building ? building->CurrentBricksGroup() : nullptr;
    if (!group) return text + ", no step under way";
    std::string path;
    // Walks from the group's stage up to the root and puts each name in front: "Level9", then
    // "Walls/Level9", then "Castle/Walls/Level9". The root has no parent, which ends the loop, so
    // its own name is left out.
    for (Model::ModelStage* stage = group->ModelStage(); stage && stage->ParentStage(); stage = stage->ParentStage())
        path = stage->gameObject().name() + (path.empty() ? "" : "/") + path;
    // The step is the group's place among the model's groups in build order.
    int step = 0;
    // Counts how often the owner changes along the list, so the bricks of one group must lie next
    // to each other. With owners A A B B C, the group C gives step 3.
    const Model::ModelStage* last = nullptr;
    if (Model::GameModel* gameModel = controller.GameModel())
        for (Bricks::GameBrick* brick : gameModel->GetBuildingBricks()) {
            const Model::ModelStage* owner = brick ? brick->ModelBricksGroup() : nullptr;
            if (owner == last) continue;
            last = owner;
            ++step;
            if (owner == group->ModelStage()) break;
        }
    text += ", step " + std::to_string(step) + " (" + path + "), needs";
    for (const auto& kind : group->Bricks()) {
        // Only entries that exist and are not yet installed count. A kind whose bricks are all
        // placed is still listed, with 0.
        int missing = 0;
        for (const auto& brick : kind->modelBricks) missing += brick && !brick->Installed() ? 1 : 0;
        text += " " + std::to_string(missing) + " " + kind->ColoredID();
    }
    return text;
}

}  // namespace

void Autoplay::SetStatus(std::string status) { StatusText() = std::move(status); }

std::string Autoplay::Status() { return StatusText(); }

// Writes the same text as SetStatus, so whichever was called last is what the report shows.
void Autoplay::ReportStatus(std::string status) { StatusText() = std::move(status); }

int Autoplay::ModelsCompleted() { return CompletedCount(); }

// The lambda's return value becomes the exit status: 0 for a run that was allowed to stop early, 1
// for one that had to finish. The flag is copied into the lambda, while the scene is looked up
// only when the limit is reached, so the report describes that moment.
void Autoplay::InstallFrameLimitReport(Engine::Engine& engine) {
    const bool mustFinish = engine.options().mustFinish;
    engine.frameLimitReached = [mustFinish] {
        Scene::GameSceneObjects scene = Scene::CurrentGameScene();
        // Without a controller, as in the lobby or while loading, both counts are reported as 0
        // and the status text alone tells where the run was.
        int installed = scene.controller ? scene.controller->GetCurrentBricksCount() : 0;
        int total = scene.controller ? scene.controller->MaxBricks() : 0;
        if (!mustFinish) {
            // A run cut short on purpose (a picture of the game in the middle of a build).
            Engine::Log::Info("[Autoplay] Stopped after {0} frames: {1} ({2} of {3} bricks installed)",
                              Engine::Time::frameCount(), Status(), installed, total);
            return 0;
        }
        Engine::Log::Error("[Autoplay] Stuck after {0} frames: {1} ({2} of {3} bricks installed)",
                           Engine::Time::frameCount(), Status(), installed, total);
        if (scene.controller) Engine::Log::Error("[Autoplay] {0}", StepReport(*scene.controller));
        // Where every loose brick is, so the log tells why none could be taken.
        if (scene.controller)
            for (const auto& brick : scene.controller->InGameBricks) {
                if (!brick) continue;
                glm::vec3 p = brick->transform().position();
                Engine::Rigidbody* body = brick->MainRigidbody();
                glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
                Engine::Log::Info("[Autoplay]   {0} at ({1:0.00}, {2:0.00}, {3:0.00}), speed {4:0.00}, {5}{6}",
                                  brick->ColoredID(), p.x, p.y, p.z, glm::length(v),
                                  scene.controller->GetPickingBrick(brick->ColoredID()) ? "needed" : "not needed",
                                  body && body->isKinematic() ? ", kinematic" : "");
                // Repeats the press test for the brick's centre with the same layers and reach as
                // PressPoint, so the log names what a press would meet. PressPoint also tries four
                // more points, so a brick that looks covered here may still be reachable.
                if (scene.bricksCamera) {
                    glm::vec3 screen = scene.bricksCamera->WorldToScreenPoint(brick->Center());
                    Engine::RaycastHit hit;
                    bool any = Engine::Physics::Raycast(scene.bricksCamera->ScreenPointToRay(glm::vec2(screen)), hit,
                                                        100.0f, Engine::LayerMask::GetMask("Default", "PickableBrick"));
                    Engine::Log::Info("[Autoplay]     seen at ({0:0}, {1:0}); a press there hits {2}", screen.x,
                                      screen.y,
                                      any && hit.collider ? hit.collider->gameObject().name() : std::string("nothing"));
                }
            }
        return 1;
    };
}

// The generator is seeded before Play is started, because the pauses, the choice of brick and the
// finger's jitter are all drawn from it.
void Autoplay::Start() {
    _random.seed(seed);
    Running() = this;
    StartRoutine(Play());
}

// Every call moves the shared generator on. Adding, removing or reordering draws therefore changes
// all later choices of a run with the same seed.
float Autoplay::Pause(float min, float max) { return std::uniform_real_distribution<float>(min, max)(_random); }

// Plays a single model and then returns. The order of the checks in the loop matters: each one
// assumes that the cases above it have been ruled out, and `continue` starts again from a fresh
// look at the scene.
Engine::Routine Autoplay::Play() {
    SetStatus("waiting for the game scene to load");
    while (true) {
        Scene::GameSceneObjects scene = Scene::CurrentGameScene();
        if (scene.controller && scene.controller->LoadIsComplete()) break;
        co_await NextFrame();
    }
    // The loading screen fades out; a player looks at the box first.
    co_await WaitForSeconds(0.8f);
    Engine::Log::Info("[Autoplay] Playing the model");
    // The clock starts after loading, so that the loading time does not count towards the wait
    // that leads to a shake.
    _lastProgressTime = Engine::Time::time();
    // A new player watches the tutorial's finger show the way before touching anything.
    if (auto* tutorial = Features::Tutorial::TutorialService::Instance();
        tutorial && !tutorial->IsModelTutorialComplete()) {
        Scene::GameSceneObjects scene = Scene::CurrentGameScene();
        Ref<Features::Tutorial::TutorialFinger> finger(
            scene.controller
                ? dynamic_cast<Features::Tutorial::TutorialFinger*>(scene.controller->_tutorialFingerObject.Get())
                : nullptr);
        SetStatus("watching the tutorial finger");
        // Ends when the finger turns back to the brick, which is after one full showing, or after
        // 8 seconds. With no finger object the loop is not entered at all.
        for (float waited = 0.0f; finger && waited < 8.0f; waited += Engine::Time::deltaTime()) {
            if (finger->IsActive() &&
                finger->State() == Features::Tutorial::TutorialFinger::TapAndDragState::ReturningToBrick)
                break;
            co_await NextFrame();
        }
    }

    while (true) {
        // Looked up again on every pass, since the scene and its objects can go away during any of
        // the waits below.
        Scene::GameSceneObjects scene = Scene::CurrentGameScene();
        if (!scene.controller || !scene.picking || !scene.dragger || !scene.bricksCamera) {
            SetStatus("the game scene went away");
            co_return;
        }
        // Comes before every other check: with a window on top, a press meant for a brick would
        // not reach the game. The half second after the key gives the window time to close, so
        // that one window does not get a key press on every frame.
        if (Infrastructure::Windows::BaseTechWindow::AnyVisible() || Infrastructure::Windows::BaseWindow::TopWindow()) {
            // A notice or a pop-up covers the game: a player closes it with the back key.
            SetStatus("closing the window over the game");
            Engine::InputInjector::PressKey(Engine::KeyCode::Back);
            co_await WaitForSeconds(0.5f);
            continue;
        }
        Controller::GameController& controller = *scene.controller;
        Progress::BuildingModel* model = controller.BuildingModel();
        if (!model) {
            SetStatus("the game has no model to build");
            co_await NextFrame();
            continue;
        }
        // The last brick can already count as installed while its building routine still runs, so
        // both conditions are needed before the model is taken as finished.
        if (model->IsCompleted() && !controller.BuildingRoutineRunning()) {
            SetStatus("the model is complete");
            Engine::Log::Info("[Autoplay] The model is complete: {0} bricks placed in {1} frames", _placed,
                              Engine::Time::frameCount());
            // The waits come in the order in which the screen shows things: the doubled reward
            // first, then the rank. The count goes up only after both, and before the screen is
            // left.
            co_await WatchCompletionAds();
            co_await WatchPlayerRank();
            const int completed = ++CompletedCount();
            auto* engine = Engine::Engine::Instance();
            const int wanted = engine ? engine->options().models : 1;
            // With 3 models wanted, the first two go on to the lobby and the third quits with
            // status 0. In a window the run never quits here, however many models are complete.
            if (quitWhenComplete && completed >= wanted && engine && engine->options().headless()) {
                Engine::Log::Info("[Autoplay] {0} of {1} models complete", completed, wanted);
                engine->Quit(0);
                co_return;
            }
            co_await LeaveCompletionScreen();
            co_return;
        }
        if (AdWatcher::Busy()) {
            SetStatus("watching an ad");
            co_await NextFrame();
            continue;
        }
        // Only one brick is handled at a time. Starting another gesture while one is flying,
        // selected, dragged or being installed would mix up the two.
        if (controller.BuildingRoutineRunning() || scene.picking->FlyingCount() > 0 || scene.dragger->IsDragging() ||
            scene.picking->SelectedGameBrick()) {
            SetStatus("waiting while a brick is installed");
            co_await NextFrame();
            continue;
        }

        glm::vec2 point(0.0f);
        GameBrick* occluder = nullptr;
        glm::vec2 coveredAt(0.0f);
        GameBrick* found = FindNeededBrick(point, &occluder, &coveredAt);
        if (!found) {
            // Pushing others aside did not free it, or it stays out of reach: a player shakes the box.
            bool waitedLong = Engine::Time::time() - _lastProgressTime > StuckShakeSeconds;
            // Two pushes without a placed brick, or more than 4 seconds since the last progress,
            // lead to a shake: after a brick placed at 10.0, a shake is possible from just past
            // 14.0. It is held back while bricks still drop in, and with an empty box there is
            // nothing to shake.
            if ((_pushes >= PushesBeforeShake || waitedLong) && !(scene.spawner && scene.spawner->IsSpawning()) &&
                !controller.InGameBricks.empty()) {
                co_await ShakeTheBox();
                _pushes = 0;
                // Restarting the clock gives the shaken bricks another 4 seconds before the next
                // shake.
                _lastProgressTime = Engine::Time::time();
                continue;
            }
            if (occluder) {
                // Something covers the brick that is needed: a player takes it where it lies over
                // that brick and pushes it aside. (Its own middle may be under a third brick.)
                const glm::vec2 from = coveredAt;
                SetStatus("pushing a brick aside");
                ++_pushes;
                // Pushes towards the farther side, so the brick does not end up against the near
                // edge. On a screen 1000 wide, a brick at x = 300 is dragged right to 520, and one
                // at 700 left to 480.
                float side = from.x < 0.5f * static_cast<float>(Engine::Screen::width()) ? 1.0f : -1.0f;
                co_await Drag(from, from + glm::vec2(side * 0.22f * static_cast<float>(Engine::Screen::width()), 0.0f),
                              0.35f);
                // Lets the pushed brick come to rest, since the search passes over bricks that
                // still move.
                co_await WaitForSeconds(0.3f);
                continue;
            }
            SetStatus(scene.spawner && scene.spawner->IsSpawning() ? "waiting for the bricks to drop into the box"
                                                                   : "waiting for a needed brick to show in the box");
            co_await WaitForSeconds(0.1f);
            continue;
        }

        // Drawn only once a brick has been found, so roughly one find in twelve turns into a look
        // around. The find is then dropped and searched for anew, as the bricks may lie
        // differently afterwards.
        if (std::bernoulli_distribution(LookAroundChance)(_random)) {
            co_await LookAround();
            continue;
        }
        // Held through a Ref from here on, because the brick may be destroyed during the waits and
        // a plain pointer would not show it.
        Ref<GameBrick> brick(found);
        SetStatus("looking for the next brick");
        co_await WaitForSeconds(Pause(0.2f, 0.5f));
        // Measures the press point again after the pause: the brick may have rolled or been
        // covered meanwhile. If so, the pass starts over and no gesture is counted.
        if (!brick || !PressPoint(*brick, point, nullptr)) continue;

        // Counts attempts, not placed bricks. With dragEvery at 3, gestures 3, 6 and 9 are drags;
        // 0 or less turns dragging off and also keeps the remainder from dividing by zero.
        ++_gestures;
        // Copied now, because the brick no longer exists when the success line is logged.
        const std::string kind = brick->ColoredID();
        bool dragged = false;
        if (dragEvery > 0 && _gestures % dragEvery == 0) {
            // The free spot of its kind nearest the model's front.
            GameBrick* spot = nullptr;
            // Takes the first entry not yet installed, in list order; no distance is measured
            // here.
            if (auto needed = controller.GetPickingBrick(kind))
                for (const auto& candidate : needed->modelBricks)
                    if (candidate && !candidate->Installed()) {
                        spot = candidate.Get();
                        break;
                    }
            glm::vec2 drop;
            // If there is no free spot, or it is out of view, `dragged` stays false and the brick
            // is tapped instead, so the gesture is not lost.
            if (spot && DropPoint(*spot, drop)) {
                SetStatus("dragging a " + kind + " to the model");
                co_await Drag(point, drop, Pause(0.5f, 0.75f));
                dragged = true;
            }
        }
        if (!dragged) {
            SetStatus("tapping a " + kind);
            co_await Tap(point);
        }

        // The brick flies or is installed; or, refused, drops back into the box.
        float waited = 0.0f;
        // Ends when the brick object is gone, after 6 seconds, or once nothing is flying, building
        // or dragged. The last case counts only after half a second, since the game may need some
        // frames to react to the gesture.
        while (brick && waited < 6.0f) {
            SetStatus("waiting for the " + kind + " to be installed");
            co_await NextFrame();
            waited += Engine::Time::deltaTime();
            Scene::GameSceneObjects now = Scene::CurrentGameScene();
            if (!now.picking || !now.controller) break;
            if (!now.picking->IsFlying(brick.Get()) && !now.controller->BuildingRoutineRunning() &&
                !now.dragger->IsDragging() && waited > 0.5f)
                break;
        }
        // The loose brick disappearing is the sign of success. If it is still there, neither the
        // counters nor the progress clock change, and the next pass tries again.
        if (!brick) {
            ++_placed;
            _pushes = 0;
            _lastProgressTime = Engine::Time::time();
            Engine::Log::Info("[Autoplay] Placed a {0} by {1} ({2} placed)", kind, dragged ? "dragging" : "tapping",
                              _placed);
        }
    }
}

Engine::Routine Autoplay::LeaveCompletionScreen() {
    SetStatus("watching the completion screen");
    auto* end = Complete::CompleteGameController::Instance();
    // The lobby button grows in last; a player waits for it.
    while (true) {
        end = Complete::CompleteGameController::Instance();
        if (!end || !end->viewAnimator) {
            SetStatus("the completion screen went away");
            co_return;
        }
        // An enabled lobby button animator marks the end of the screen's growing in. This wait has
        // no time limit of its own; only the screen going away ends it otherwise.
        if (end->viewAnimator->lobbyButtonAnimator && end->viewAnimator->lobbyButtonAnimator->enabled()) break;
        co_await NextFrame();
    }
    co_await WaitForSeconds(Pause(0.8f, 1.2f));
    Engine::Button* lobbyButton = end->viewAnimator->lobbyButton
                                      ? end->viewAnimator->lobbyButton->gameObject().GetComponent<Engine::Button>()
                                      : nullptr;
    glm::vec2 point;
    if (!PressableCenter(lobbyButton, point)) {
        SetStatus("the completion screen has no button back to the lobby");
        co_return;
    }
    SetStatus("pressing Back to menu");
    Engine::Log::Info("[Autoplay] Back to the lobby");
    co_await Tap(point);
    // The screen may first offer to double the reward: a player who wants the next model says no.
    for (float waited = 0.0f; waited < 1.5f; waited += Engine::Time::deltaTime()) {
        auto* game = Controller::GameController::Instance();
        Engine::GameObject* prompt = game ? game->_notEnoughtCoinsContainer.Get() : nullptr;
        if (prompt && prompt->activeInHierarchy()) {
            co_await WaitForSeconds(0.6f);
            // The button is found by its path in the prompt's hierarchy, so renaming either object
            // would leave the offer unanswered.
            Engine::Transform* noThanks = prompt->transform().Find("Card/NoThanks");
            if (noThanks && PressableCenter(noThanks->gameObject().GetComponent<Engine::Button>(), point)) {
                SetStatus("declining the doubled reward");
                co_await Tap(point);
            }
            break;
        }
        co_await NextFrame();
    }
    SetStatus("waiting for the lobby");
}

// Returns after one frame when no ad watcher exists, because then nobody takes the doubled reward.
// This routine only waits; the presses are the watcher's work.
Engine::Routine Autoplay::WatchCompletionAds() {
    co_await NextFrame();
    if (!AdWatcher::Instance()) co_return;
    // The completion screen grows in its pieces (the x2 offer among them) until its lobby button idles.
    SetStatus("watching the completion screen");
    // Waits at most 20 seconds for the lobby button to settle, and stops at once if the screen or
    // its animator is missing.
    for (float waited = 0.0f; waited < 20.0f; waited += Engine::Time::deltaTime()) {
        auto* end = Complete::CompleteGameController::Instance();
        auto* animator = end ? end->viewAnimator.Get() : nullptr;
        if (!animator || (animator->lobbyButtonAnimator && animator->lobbyButtonAnimator->enabled())) break;
        co_await NextFrame();
    }
    // This wait has no limit of its own: it lasts as long as the watcher says it is busy. The
    // status set here is what the frame-limit report shows if it never ends.
    SetStatus("watching the video for the doubled reward");
    while (AdWatcher::Busy()) co_await NextFrame();
}

// Without a rank view it returns at once. Any state but a rank-up is only watched until its
// animation ends; a rank-up is watched until it can be continued and then closed with its button.
// The view is tested again after each wait, since it can go away in between.
Engine::Routine Autoplay::WatchPlayerRank() {
    using Features::PlayerRank::PlayerRankStateUI;
    using Features::PlayerRank::PlayerRankView;
    auto* end = Complete::CompleteGameController::Instance();
    Engine::GameObject* object = end && end->viewAnimator ? end->viewAnimator->playerRank.Get() : nullptr;
    Ref<PlayerRankView> view(object ? object->GetComponent<PlayerRankView>() : nullptr);
    if (!view) co_return;
    SetStatus("watching the player's rank");
    // The rank may never be shown, so the wait gives up after 5 seconds and carries on with
    // whatever state the view reports.
    for (float waited = 0.0f; view && !view->HasShown() && waited < 5.0f; waited += Engine::Time::deltaTime())
        co_await NextFrame();
    if (!view) co_return;
    if (view->ShownState() != PlayerRankStateUI::RankUp) {
        while (view && view->IsAnimating()) co_await NextFrame();
        co_return;
    }
    SetStatus("watching the rank-up celebration");
    while (view && view->IsCelebrating() && !view->CanContinue()) co_await NextFrame();
    glm::vec2 point;
    // Also covers a celebration that ended by itself: then there is nothing left to press.
    if (!view || !view->CanContinue() || !PressableCenter(view->_continueButton.Get(), point)) co_return;
    const std::string& key = view->ShownData().NextRankData.localizationRankNameKey;
    Engine::Log::Info("[Autoplay] Rank up: {0} ({1})", Infrastructure::Localization::LocalizationManager::Localize(key),
                      key);
    co_await WaitForSeconds(Pause(1.0f, 1.5f));
    SetStatus("closing the rank-up celebration");
    co_await Tap(point);
    // Gives the tap up to 2 seconds to close the celebration, so the lobby button is not pressed
    // while it still covers the screen.
    for (float waited = 0.0f; view && view->IsCelebrating() && waited < 2.0f; waited += Engine::Time::deltaTime())
        co_await NextFrame();
    co_await WaitForSeconds(0.8f);
}

// Does not check whether the shake helped: Play searches again afterwards and counts its pushes
// and time from zero.
Engine::Routine Autoplay::ShakeTheBox() {
    SetStatus("shaking the box: the brick it needs is buried");
    Engine::Log::Info("[Autoplay] Shaking the box");
    auto* ui = UI::GameUIController::Instance();
    Engine::Button* button = ui ? ui->shakeButton.Get() : nullptr;
    if (button && button->gameObject().activeInHierarchy()) {
        const Engine::Rect r = Engine::RectTransform::Of(button->gameObject()).WorldRect();
        co_await Tap(glm::vec2(r.x + 0.5f * r.width, r.y + 0.5f * r.height));
    } else {
        // The button stays hidden while the first model teaches the game: the key does it then.
        Engine::InputInjector::PressKey(UI::GameUIController::ShakeKey);
        co_await NextFrame();
    }
    // The bricks jump and settle again.
    co_await WaitForSeconds(1.5f);
}

// Lands up to 2 pixels from the point on each axis. Press and release fall in different frames, so
// the game sees both, and the two frames after the release let it react before the caller looks at
// the result.
Engine::Routine Autoplay::Tap(glm::vec2 point) {
    std::uniform_real_distribution<float> jitter(-2.0f, 2.0f);
    Engine::InputInjector::PressAt(point + glm::vec2(jitter(_random), jitter(_random)));
    // A tap lasts two or three frames, well under the tap threshold.
    co_await NextFrame();
    co_await NextFrame();
    Engine::InputInjector::Release();
    co_await NextFrame();
    co_await NextFrame();
}

Engine::Routine Autoplay::LookAround() {
    Scene::GameSceneObjects scene = Scene::CurrentGameScene();
    Ref<Camera::ModelCamera> camera(scene.modelCamera);
    // Returns without a gesture when the view cannot be turned; Play then simply goes on with its
    // next pass.
    if (!scene.orbit || !camera || !camera->Camera()) co_return;
    // Empty space near the model view's corners, where no brick is in the way.
    const Engine::Camera& view = *camera->Camera();
    std::vector<glm::vec2> candidates;
    for (glm::vec2 corner :
         {glm::vec2(0.1f, 0.85f), glm::vec2(0.9f, 0.85f), glm::vec2(0.1f, 0.25f), glm::vec2(0.9f, 0.25f)}) {
        glm::vec2 screen(view.ViewportToScreenPoint(glm::vec3(corner, 0.0f)));
        // Keeps only the corners where a press would really start an orbit. If none is left, the
        // look around is skipped.
        if (scene.orbit->StartsOrbit(screen)) candidates.push_back(screen);
    }
    if (candidates.empty()) co_return;
    const glm::vec2 from = candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(_random)];
    const float width = static_cast<float>(view.pixelWidth());
    // Always drags inwards, so the finger stays in the view: in a view 1000 wide starting at 0, a
    // press at x = 100 ends between 450 and 800, and one at 900 between 200 and 550.
    const float sideways = (from.x < view.pixelRect().x + 0.5f * width ? 1.0f : -1.0f) * Pause(0.35f, 0.7f) * width;
    const float upOrDown = Pause(-0.1f, 0.1f) * static_cast<float>(view.pixelHeight());
    SetStatus("looking around the model");
    Engine::Log::Info("[Autoplay] Looking around the model at frame {0}", Engine::Time::frameCount());
    co_await Drag(from, from + glm::vec2(sideways, upOrDown), Pause(0.5f, 0.9f));
    // It takes a look, then lets the camera glide back before it reaches for a brick again.
    SetStatus("waiting for the model camera to glide back");
    // Waits for both the turned state and the glide to end, because drop points are worked out
    // from this camera and would be wrong while it moves. After 8 seconds it goes on regardless.
    for (float waited = 0.0f; camera && (camera->Orbited() || camera->Animating()) && waited < 8.0f;
         waited += Engine::Time::deltaTime())
        co_await NextFrame();
}

Engine::Routine Autoplay::Drag(glm::vec2 from, glm::vec2 to, float seconds) {
    Engine::InputInjector::PressAt(from);
    co_await NextFrame();
    // The finger rests on the brick a moment before it moves.
    co_await WaitForSeconds(0.15f);
    float t = 0.0f;
    std::uniform_real_distribution<float> wobble(-1.5f, 1.5f);
    // Progress follows elapsed time and not frames, so a drag takes about the same time at any
    // frame rate.
    while (t < seconds) {
        co_await NextFrame();
        t += Engine::Time::deltaTime();
        float k = std::clamp(t / seconds, 0.0f, 1.0f);
        // Slow at both ends and fast in the middle: a quarter of the time covers about 0.16 of the
        // way, and half the time covers half.
        float eased = k * k * (3.0f - 2.0f * k);
        glm::vec2 p = glm::mix(from, to, eased);
        // A finger's path bends a little.
        p.x += std::sin(k * 3.14159f) * 0.04f * (to.y - from.y);
        Engine::InputInjector::MoveTo(p + glm::vec2(wobble(_random), wobble(_random)));
    }
    // It hovers over the spot while the brick snaps there.
    for (int i = 0; i < 18; ++i) {
        // Measured in frames, not seconds: 18 frames are 0.3 seconds at 60 frames a second. The
        // small moves keep the finger alive over the target before it lets go.
        Engine::InputInjector::MoveTo(to + glm::vec2(wobble(_random), wobble(_random)));
        co_await NextFrame();
    }
    Engine::InputInjector::Release();
    co_await NextFrame();
    co_await NextFrame();
}

// Tries the centre and then four points around it, and takes the first whose ray meets this brick
// before anything else, so a partly covered brick still counts as reachable. `point` is written
// only on success.
bool Autoplay::PressPoint(GameBrick& brick, glm::vec2& point, GameBrick** occluder, glm::vec2* coveredAt) const {
    Scene::GameSceneObjects scene = Scene::CurrentGameScene();
    if (!scene.bricksCamera) return false;
    Engine::Camera& camera = *scene.bricksCamera;
    const auto bounds = brick.WorldBounds();
    const glm::vec3 c = bounds.center;
    // 45 percent of the half size keeps the outer samples well inside the box: a half size of 2
    // puts them 0.9 from the centre. They all lie at the height of the centre.
    const glm::vec3 e = bounds.extents * 0.45f;
    const glm::vec3 samples[] = {c, c + glm::vec3(e.x, 0, e.z), c + glm::vec3(-e.x, 0, e.z),
                                 c + glm::vec3(e.x, 0, -e.z), c + glm::vec3(-e.x, 0, -e.z)};
    const int mask = Engine::LayerMask::GetMask("Default", "PickableBrick");
    for (const glm::vec3& sample : samples) {
        glm::vec3 screen = camera.WorldToScreenPoint(sample);
        // Points behind the camera can still project onto the screen, so depth is checked first.
        // The margin keeps presses off the outer 3 percent of the view.
        if (screen.z <= 0.0f || !InsideView(camera, glm::vec2(screen), 0.03f)) continue;
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(camera.ScreenPointToRay(glm::vec2(screen)), hit, 100.0f, mask)) continue;
        GameBrick* first = Picking::BrickPickingController::GetBrickByCollider(hit.collider.Get());
        if (first == &brick) {
            point = glm::vec2(screen);
            return true;
        }
        // Only the first covering brick is kept, so the caller must pass `*occluder` as null. It
        // may be filled even when a later sample succeeds, so it has meaning only when the result
        // is false.
        if (first && occluder && !*occluder) {
            *occluder = first;
            if (coveredAt) *coveredAt = glm::vec2(screen);
        }
    }
    return false;
}

GameBrick* Autoplay::FindNeededBrick(glm::vec2& point, GameBrick** occluder, glm::vec2* coveredAt) {
    Scene::GameSceneObjects scene = Scene::CurrentGameScene();
    if (!scene.controller || !scene.picking) return nullptr;
    std::vector<std::pair<GameBrick*, glm::vec2>> visible;
    GameBrick* covering = nullptr;
    for (const auto& ref : scene.controller->InGameBricks) {
        GameBrick* brick = ref.Get();
        if (!brick || !brick->gameObject().activeInHierarchy()) continue;
        // No picking entry means that the current step does not need this kind.
        if (!scene.controller->GetPickingBrick(brick->ColoredID())) continue;
        if (scene.picking->IsFlying(brick) || scene.picking->IsShaking(brick)) continue;
        // Still falling in from the spawn point, or tumbling: a player waits for it to settle.
        if (Engine::Collider* main = brick->MainCollider(); main && main->isTrigger()) continue;
        if (Engine::Rigidbody* body = brick->MainRigidbody()) {
            glm::vec3 v = body->velocity();
            // Compares squared speed, which saves a root: 0.25 stands for a speed of 0.5, above
            // which the brick still counts as moving.
            if (glm::dot(v, v) > 0.25f) continue;
        }
        glm::vec2 p;
        GameBrick* blocker = nullptr;
        glm::vec2 blockedAt(0.0f);
        if (PressPoint(*brick, p, &blocker, &blockedAt)) {
            visible.emplace_back(brick, p);
        } else if (blocker && !covering) {
            // Remembers the first covering brick and goes on, since a later needed brick may lie
            // free.
            covering = blocker;
            if (coveredAt) *coveredAt = blockedAt;
        }
    }
    // The covering brick is handed out only when no needed brick can be pressed. It can still be
    // null, when the needed bricks are moving or out of view, and then Play waits instead of
    // pushing.
    if (visible.empty()) {
        if (occluder) *occluder = covering;
        return nullptr;
    }
    // Any reachable brick is as likely as another, and nothing is drawn when there is none.
    std::uniform_int_distribution<std::size_t> pick(0, visible.size() - 1);
    auto& chosen = visible[pick(_random)];
    point = chosen.second;
    return chosen.first;
}

// Works in the model's camera, not in the one that shows the box, because the spot lies on the
// model. False makes Play tap the brick instead.
bool Autoplay::DropPoint(GameBrick& spot, glm::vec2& point) const {
    Scene::GameSceneObjects scene = Scene::CurrentGameScene();
    if (!scene.modelCamera || !scene.modelCamera->Camera()) return false;
    Engine::Camera& camera = *scene.modelCamera->Camera();
    glm::vec3 screen = camera.WorldToScreenPoint(spot.Center());
    if (screen.z <= 0.0f) return false;
    // The dragged brick shows above the finger: the finger stays below the spot.
    point = glm::vec2(screen) - glm::vec2(0.0f, 0.35f * Engine::Screen::dpi());
    // Both points must be in view: the spot, with a margin of 2 percent, and the finger, which may
    // go right up to the edge.
    return InsideView(camera, glm::vec2(screen), 0.02f) && InsideView(camera, point, 0.0f);
}

}  // namespace Kestrum::ApplicationState::GameState::Autoplay
