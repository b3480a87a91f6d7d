/*
 * Runs one building session, from loading the selected model to paying its reward and leaving for
 * the lobby. LoadRoutine instantiates the model, replays the stored progress and queues the
 * missing bricks in batches. The spawner drops a batch into InGameBricks, and a pick starts
 * BuildingRoutine, which installs the brick, moves the build tree on and calls for the next batch
 * or the end. _processModelBuildingRoutine is the lock between these routines: while it runs,
 * picks are refused and Update stands still. _endOfGame.stored lets the closing commit happen
 * once, whether SaveModelProgress or EndGame reaches it first.
 */
#include "game/controller/GameController.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "application/assets/IAssetsCoreService.h"
#include "application/links/Links.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "application/settings/SettingsManager.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSeeds.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/box/BricksSpawner.h"
#include "game/box/BuildingBoxBuilder.h"
#include "game/bricks/GameBrick.h"
#include "game/camera/ModelCameraSettings.h"
#include "game/controller/GameAnalytics.h"
#include "game/controller/RewardRules.h"
#include "game/controller/SpawnBatches.h"
#include "game/model/GameModel.h"
#include "game/model/ModelBricksGroup.h"
#include "game/model/ModelPart.h"
#include "game/model/ModelPhase.h"
#include "game/model/ModelPositionSettings.h"
#include "game/progress/BuildingStage.h"
#include "game/tutorial/TutorialService.h"
#include "meta/models/IModelsService.h"
#include "meta/models/ModelAssetsConfig.h"
#include "persistence/itemconfigs/ICostTypeManager.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ItemIds.h"
#include "persistence/storage/StoreTransaction.h"
#include "services/advertising/AdvertisementManager.h"

namespace Kestrum::ApplicationState::GameState::Controller {

using Bricks::GameBrick;
using Config::AdsPlacementType;
using Engine::NextFrame;
using Engine::Ref;
using Infrastructure::Links::FindLink;
using Infrastructure::Services::ServicesProvider;

GameController::GameController() = default;
GameController::~GameController() = default;

// With no tutorial service the tutorial counts as done, so shaking and the saves between batches
// are not held back.
bool GameController::IsModelTutorialComplete() {
    auto* tutorial = Features::Tutorial::TutorialService::Instance();
    return !tutorial || tutorial->IsModelTutorialComplete();
}

Model::GameModel* GameController::GameModel() const { return _gameModel.Get(); }

// Null until PlayModel has built the stage tree, so callers that can run during loading or after a
// failed load have to test the answer.
Progress::BuildingsBricksGroup* GameController::CurrentGroup() const {
    return _buildingModel ? _buildingModel->CurrentBricksGroup() : nullptr;
}

// ---- creation and destruction ----

void GameController::Awake() {
    _instance = this;
    // The motion sensor reports on its own where there is one; nothing to switch on.

    _modelsService = ServicesProvider::RequireService<Meta::Models::IModelsService>("GameController");
    _itemsManager = ServicesProvider::RequireService<Infrastructure::Items::IItemsManager>("GameController");
    _costTypeManager =
        ServicesProvider::RequireService<Infrastructure::ItemConfigs::ICostTypeManager>("GameController");
    _scenesManager = ServicesProvider::RequireService<Infrastructure::Scenes::IScenesManager>("GameController");
    _assetsCoreService = ServicesProvider::RequireService<Infrastructure::Assets::IAssetsCoreService>("GameController");
    _settingsManager = FindLink<Infrastructure::Settings::SettingsManager>();
    // Gravity belongs to the whole physics world and would outlast this controller, so OnDestroy
    // puts this value back.
    _defaultGravity = Engine::Physics::gravity();
    // Read once on waking and not refreshed here: when the tutorial ends during this very game,
    // the value stays false, and CheckInternet and the two exit clicks go on treating the game as
    // the tutorial one.
    _tutorialWasCompleted = IsModelTutorialComplete();

    if (spawner) {
        Ref<GameController> self(this);
        // The callback holds a Ref and tests it, so an event that arrives after the controller is
        // gone does nothing.
        _spawnSubscription = spawner->SpawnEvent.Subscribe([self](GameBrick* brick) {
            if (self) self->OnBrickSpawned(brick);
        });
    }
    if (auto* internet = FindLink<Infrastructure::Links::IInternetLink>()) {
        Ref<GameController> self(this);
        _internetSubscription = internet->OnInternetStateChange.Subscribe([self](bool) {
            if (self) self->CheckInternet();
        });
    }
    CheckInternet();
}

void GameController::Start() {
    // The overlay and the timer are linked after the controller woke: check again now they are.
    CheckInternet();
}

void GameController::OnDestroy() {
    Engine::Physics::SetGravity(_defaultGravity);
    if (spawner && _spawnSubscription) spawner->SpawnEvent.Unsubscribe(_spawnSubscription);
    if (_internetSubscription)
        if (auto* internet = FindLink<Infrastructure::Links::IInternetLink>())
            internet->OnInternetStateChange.Unsubscribe(_internetSubscription);
    // Another controller may have woken and taken the pointer before this one is destroyed; its
    // entry must stay.
    if (_instance.Get() == this) _instance = nullptr;
}

void GameController::CheckInternet() {
    auto* internet = FindLink<Infrastructure::Links::IInternetLink>();
    // An unfinished tutorial, a missing link or a working connection all hide the overlay and run
    // the timer. Being offline shows the overlay and stops the timer only where offline play is
    // not allowed; where it is, both stay as they are.
    if (!_tutorialWasCompleted || !internet || internet->IsInternetAvailable()) {
        if (_internetOffObject) _internetOffObject->SetActive(false);
        if (_timer) _timer->StartTimer();
    } else if (!internet->IsAllowPlayOffline()) {
        if (_internetOffObject) _internetOffObject->SetActive(true);
        if (_timer) _timer->StopTimer();
    }
}

bool GameController::ShakeEnabled() const {
    if (!IsModelTutorialComplete()) return false;
    // Without the settings the stored setting's default holds: on.
    return _settingsManager ? _settingsManager->Shake.Value() : true;
}

// ---- loading ----

void GameController::Init() { StartRoutine(LoadRoutine()); }

void GameController::LoadLobby() {
    if (_scenesManager) _scenesManager->LoadScene(Infrastructure::Scenes::Scene::Lobby);
}

Engine::Routine GameController::LoadRoutine() {
    co_await NextFrame();
    const Meta::Models::ModelParametersComponent* parameters =
        _modelsService ? _modelsService->GetSelectedModelComponent() : nullptr;
    if (!parameters) {
        Engine::Log::Error("[GameController] No model is selected; back to the lobby");
        // The flag goes up on failure too. Update then finds no stage tree, CurrentGroup answers
        // null and no ghosts are drawn while the lobby loads.
        _loadIsComplete = true;
        LoadLobby();
        co_return;
    }
    _component = parameters->Data;
    _modelItemId = _component.id;
    if (!IsModelTutorialComplete())
        SendGameEvent("Start_model", {{"Name", _component.name}},
                      {{"Number", _modelsService->GetNumberSelectedModel()}}, {{"Rebuild", false}});

    if (box) box->UpdateBuildingBox();

    // The configuration, the template, the instance or its GameModel component may each be
    // missing, and all these cases end in the one null test on _gameModel. An instance that lacks
    // the component is destroyed there, or it would stay in the scene.
    const Meta::Models::ModelAssetsConfig* assets =
        _assetsCoreService ? _assetsCoreService->GetModelAssetsConfigById(_modelItemId) : nullptr;
    std::shared_ptr<Engine::Template> source = assets ? assets->GameModelTemplate() : nullptr;
    Engine::GameObject* instance =
        source ? Engine::Instantiate(*source, modelRootPoint ? &modelRootPoint->transform() : nullptr) : nullptr;
    _gameModel = instance ? instance->GetComponent<Model::GameModel>() : nullptr;
    if (!_gameModel) {
        Engine::Log::Error("[GameController] The model {0} can't be built; back to the lobby", _modelItemId);
        if (instance) Engine::Destroy(instance);
        _loadIsComplete = true;
        LoadLobby();
        co_return;
    }
    Engine::Transform& root = _gameModel->transform();
    // Clears whatever pose the template was saved with, so the model sits exactly on
    // modelRootPoint.
    root.SetLocalPosition(glm::vec3(0.0f));
    root.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    root.SetLocalScale(glm::vec3(1.0f));

    std::vector<std::int32_t> progress = _modelsService->GetModelProgress(_modelItemId);
    maxBricks = _component.bricksCount;

    // Kept beside the timer as the fallback of TimerSeconds: without a timer, saving writes the
    // stored time back instead of zero.
    _storedSeconds = static_cast<float>(_modelsService->GetModelTime(_modelItemId));
    if (_timer) _timer->SetSeconds(_storedSeconds);

    // Must be set before any end of the game can be reached, because the shown, paid and doubled
    // amounts are all worked out from it.
    rewardMultiplayer =
        RewardMultiplierFor(_modelsService->IsModelRebuild(_modelItemId), _component.haveDoubleRewardForFirsBuild);

    // Creates _buildingModel, which is used without a null test just below, so it has to run
    // before the completion check.
    PlayModel(progress, _component.bricksSpawnSequence);
    _loadIsComplete = true;
    // Every brick was already in place (the player left while the last one went in): the game
    // goes on to its end instead of waiting for bricks that will never come.
    if (_buildingModel->IsCompleted()) {
        Engine::RoutineHandle handle = StartRoutine(FinishBuiltModel());
        _processModelBuildingRoutine = handle.IsRunning() ? handle : Engine::RoutineHandle();
    }
}

// Stands in for the last BuildingRoutine when a model loads with nothing left to pick: it hides
// the panel, moves the camera and counts the step as FinishNode and EndIfModelComplete would have
// done, then opens the ending.
Engine::Routine GameController::FinishBuiltModel() {
    co_await NextFrame();
    if (instructionView) instructionView->Hide();
    if (modelCamera && !_gameModel->Cameras.empty() && _gameModel->Cameras[0])
        modelCamera->AnimateCamera(*_gameModel->Cameras[0]);
    ++_stage;
    SendStepCompleted();
    // A model stored completed was paid for then: it shows its end without paying again.
    if (_modelsService->IsModelCompleted(_modelItemId)) {
        // With the flag already up, StoreEndOfGame returns at once and EndGame only opens the
        // completion screen. The skipped code would also have filled in the reward, so
        // SetShownReward is called here.
        _endOfGame.stored = true;
        SetShownReward(_modelsService->IsModelRebuild(_modelItemId));
    }
    EndGame();
    _processModelBuildingRoutine = {};
}

std::vector<std::vector<GameBrick*>> GameController::SplitIntoBatches(
    const std::vector<GameBrick*>& buildingBricks, const std::vector<std::int32_t>& bricksSpawnSequence) {
    // The predicate is how the split learns which bricks are already in place, so RestoreProgress
    // has to run before it.
    return SplitIntoSpawnBatches(buildingBricks, bricksSpawnSequence,
                                 [](GameBrick* brick) { return brick->Installed(); });
}

void GameController::PlayModel(const std::vector<std::int32_t>& progress,
                               const std::vector<std::int32_t>& bricksSpawnSequence) {
    // The replay comes first because the brick count and the batches both read the installed flags
    // it leaves. The cells, ghosts, picking and phase come last, as they ask the new tree for its
    // current group.
    _gameModel->RestoreProgress(progress);
    _buildingModel = std::make_unique<Progress::BuildingModel>(*_gameModel);
    // The count is what the replay installed: a stored list may repeat or name unknown bricks.
    currentBricks = static_cast<int>(InstalledBrickIds().size());
    if (instructionView) instructionView->UpdateProgress(currentBricks, maxBricks);

    _spawnBricks.clear();
    for (auto& batch : SplitIntoBatches(_gameModel->GetBuildingBricks(), bricksSpawnSequence))
        _spawnBricks.emplace_back(batch.begin(), batch.end());
    SpawnNextBatch();

    if (instructionView) instructionView->SetBricks(MakeInstructionCells());
    ShowGhosts();
    UpdatePicking();
    StartCurrentBuildPhase();
}

// Takes the front batch off the queue before dropping it, so _spawnBricks holds only batches still
// to come and an empty queue means the last one is out. Bricks destroyed since the split are left
// out.
void GameController::SpawnNextBatch() {
    if (_spawnBricks.empty()) return;
    std::vector<GameBrick*> batch;
    for (auto& brick : _spawnBricks.front())
        if (brick) batch.push_back(brick.Get());
    _spawnBricks.erase(_spawnBricks.begin());
    SpawnBrickList(batch);
}

// ---- instruction panel, phases, ghosts and picking ----

InstructionBrickCellViewData GameController::MakeCell(const std::shared_ptr<Progress::BuildingBrick>& kind) {
    InstructionBrickCellViewData cell;
    cell.Brick = kind;
    // The first model brick stands for its whole kind. When the kind has none, or that brick is
    // gone, the cell goes out without colour name and texture.
    GameBrick* first = kind->modelBricks.empty() ? nullptr : kind->modelBricks.front().Get();
    if (first) cell.ColorName = first->ColorName();
    if (brickInstructionTextureCreator && first)
        cell.Texture = brickInstructionTextureCreator->GetTexture(first->gameObject());
    return cell;
}

std::vector<InstructionBrickCellViewData> GameController::MakeInstructionCells() {
    std::vector<InstructionBrickCellViewData> cells;
    if (auto* group = CurrentGroup())
        for (const auto& kind : group->Bricks()) cells.push_back(MakeCell(kind));
    return cells;
}

void GameController::StartBuildPhase(Model::ModelPhase* phase) {
    if (!phase) return;
    if (!phase->PhasePartPositionSettings || !phase->PhaseCameraSettings) {
        Engine::Log::Error("PhasePartPositionSettings or PhaseCameraSettings is null for phase: {0}",
                           phase->gameObject().name());
        // The part keeps its pose and the camera stays; what the phase does have is still used.
    }
    if (modelCamera && phase->PhaseCameraSettings) modelCamera->AnimateCamera(*phase->PhaseCameraSettings);
    if (phase->PhasePartPositionSettings) phase->AnimatePartPosition(_gameModel->transform());
}

void GameController::StartCurrentBuildPhase() {
    auto* group = CurrentGroup();
    auto* phase = group ? group->RootPhase() : nullptr;
    if (phase) StartBuildPhase(phase->ModelPhase());
}

void GameController::Update() {
    // A running step may be moving the tree to another group, so neither the ghosts nor a
    // postponed batch are touched until it ends.
    if (!_loadIsComplete || _processModelBuildingRoutine.IsRunning()) return;
    // The last loose brick went in while the spawner was still dropping its batch, so that
    // installing it could not call for the next one: once the spawner is done and nothing came
    // into the box, the next batch follows here, or the game would wait for bricks forever.
    if (_nextBatchAfterSpawn && !(spawner && spawner->IsSpawning())) {
        // Cleared even when the box is not empty: a brick that dropped in meanwhile will lead to
        // NextBatchIfBoxEmpty again once it is installed.
        _nextBatchAfterSpawn = false;
        if (InGameBricks.empty()) {
            Engine::RoutineHandle handle = StartRoutine(BoxEmptiedAfterSpawn());
            _processModelBuildingRoutine = handle.IsRunning() ? handle : Engine::RoutineHandle();
            return;
        }
    }
    if (_brickAnimationToken) return;
    ShowGhosts();
}

// Called again each free frame, so the ghosts follow the current group as it changes without any
// event for it. With no current group nothing is painted.
void GameController::ShowGhosts() {
    auto* group = CurrentGroup();
    if (!group) return;
    static const glm::vec4 white(1.0f, 1.0f, 1.0f, 1.0f);
    for (const auto& kind : group->Bricks()) {
        for (const auto& brick : kind->modelBricks) {
            if (!brick) continue;
            brick->gameObject().SetActive(true);
            brick->SetGhostMaterial(white);
        }
    }
}

void GameController::LateUpdate() {
    // Bricks that fell out of the box, or came to rest where the bricks camera can't show them,
    // are dropped in again: the player must always be able to see and reach every loose brick.
    for (std::size_t i = 0; i < InGameBricks.size(); ++i) {
        // Reached by index, with the size read anew each turn, because SpawnBrick hands the brick
        // to the spawner, whose SpawnEvent leads to OnBrickSpawned, and that can append to this
        // same vector and invalidate iterators.
        GameBrick* brick = InGameBricks[i].Get();
        if (brick && (brick->transform().position().y < -1.0f || RestsOutOfSight(*brick))) SpawnBrick(*brick);
    }
}

bool GameController::RestsOutOfSight(GameBrick& brick) const {
    // Without a bricks camera sight can't be judged, so no brick counts as hidden and only the
    // height test in LateUpdate drops bricks in again.
    const Engine::Camera* camera = box ? box->bricksCamera.Get() : nullptr;
    if (!camera || !brick.gameObject().activeInHierarchy()) return false;
    // Flying, dragged or shaking bricks are kinematic; falling-in ones are still triggers.
    Engine::Rigidbody* body = brick.MainRigidbody();
    if (!body || body->isKinematic()) return false;
    if (Engine::Collider* main = brick.MainCollider(); main && main->isTrigger()) return false;
    glm::vec3 v = body->velocity();
    // The speed is compared squared, so the limit is 0.1 units a second: 0.09 gives 0.0081 and
    // counts as resting, 0.2 gives 0.04 and is still moving, so the brick gets time to settle.
    if (glm::dot(v, v) > 0.01f) return false;
    // A finger reaches a brick whose middle shows inside the box view, off its very edge.
    constexpr float Margin = 0.03f;
    glm::vec3 p = camera->WorldToViewportPoint(brick.Center());
    // The view spans 0 to 1 on both axes. A middle at x 0.02 lies within the 0.03 margin and
    // counts as hidden, one at 0.5 does not. A z of zero or less is not in front of the camera,
    // whatever x and y say.
    return p.z <= 0.0f || p.x < Margin || p.x > 1.0f - Margin || p.y < Margin || p.y > 1.0f - Margin;
}

namespace {
/// A shake of the box as a phone shaken hard, five times a second: fixed steps, and the phone's
/// motion in g, flipping back and forth (each flip jolts the bricks).
constexpr int BoxShakeSteps = 30;
constexpr int BoxShakeFlipEvery = 5;
// Integer division sets the sign: 30 / 5 is 6, even, so plus; 29 to 25 give 5, so minus; 24 to 20
// give plus again. Step 1 answers zero, so FixedUpdate gives one closing jolt and leaves
// lastAcceleration at zero.
glm::vec3 BoxShakeAcceleration(int stepsLeft) {
    float sign = ((stepsLeft / BoxShakeFlipEvery) % 2 == 0) ? 1.0f : -1.0f;
    return stepsLeft > 1 ? glm::vec3(2.0f * sign, 0.0f, 5.0f * sign) : glm::vec3(0.0f);
}
}  // namespace

// Only fills the counter, which FixedUpdate spends one step at a time; calling it during a shake
// starts the 30 steps over. False means the load is not complete and nothing will move.
bool GameController::ShakeBox() {
    if (!_loadIsComplete) return false;
    _boxShakeSteps = BoxShakeSteps;
    return true;
}

void GameController::FixedUpdate() {
    if (!_loadIsComplete) return;
    glm::vec3 acceleration(0.0f);
    if (_boxShakeSteps > 0) {
        // A requested shake goes ahead of the sensor and never asks ShakeEnabled, so it works in
        // the tutorial and with the setting off. The decrement comes after the read: the first
        // step sees 30, the last one 1.
        acceleration = BoxShakeAcceleration(_boxShakeSteps--);
    } else {
        if (!ShakeEnabled()) return;
        acceleration = Engine::Input::gyro().userAcceleration;
    }
    // The phone's frame to the world's: a quarter turn back about x.
    glm::vec3 p = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)) * acceleration;
    // Squared lengths again: 0.2 stands for about 0.45 g. Both this step and the one before must
    // be calm to stop here, so the step right after a jolt still runs and the bricks feel the
    // halt. The shake's (2, 0, 5) turns into (2, 5, 0), squared length 29, far above the limit.
    if (glm::dot(p, p) <= 0.2f && glm::dot(lastAcceleration, lastAcceleration) <= 0.2f) {
        lastAcceleration = glm::vec3(0.0f);
        return;
    }
    // The force follows the change between two steps, so a steady acceleration gives none. z is
    // remembered negated below, which makes the sum on z a difference too, with the opposite sign
    // to x and y. When the box shake flips from plus to minus, x goes from 2 to -2 and gives 4, y
    // from 5 to -5 and gives 10, before the scaling.
    glm::vec3 force = glm::vec3(lastAcceleration.x - p.x, lastAcceleration.y - p.y, lastAcceleration.z + p.z) *
                      Engine::Time::fixedDeltaTime() * 9.81f * 50.0f;
    // Drawn separately for each brick, so they scatter instead of moving as one block.
    std::uniform_real_distribution<float> factor(0.5f, 1.5f);
    for (auto& brick : InGameBricks)
        if (brick) brick->AddContinuousForce(force * factor(_shakeRandom));
    lastAcceleration = glm::vec3(p.x, p.y, -p.z);
}

std::shared_ptr<Progress::BuildingBrick> GameController::GetPickingBrick(const std::string& coloredID) const {
    auto* group = CurrentGroup();
    return group ? group->GetPickingBrick(coloredID) : nullptr;
}

void GameController::CheckBrickPicking(GameBrick& brick) {
    // A loose brick can be picked only while the current group has a kind with its ColoredID. The
    // answer goes stale when the group changes, so RefreshAfterBuildStep asks again for the whole
    // box.
    brick.EnablePicking(GetPickingBrick(brick.ColoredID()) != nullptr);
}

void GameController::UpdatePicking() {
    for (auto& brick : InGameBricks)
        if (brick) CheckBrickPicking(*brick);
}

std::vector<std::shared_ptr<Progress::BuildingBrick>> GameController::GetCurrentBuildingBricks() const {
    auto* group = CurrentGroup();
    return group ? group->Bricks() : std::vector<std::shared_ptr<Progress::BuildingBrick>>{};
}

// Links the first live loose brick to the first brick of the current group with the same
// ColoredID. When either is missing, null is passed on instead of skipping the call, so the finger
// does not keep an old pair.
void GameController::UpdateTutorialFinger() {
    if (IsModelTutorialComplete() || !_tutorialFingerObject) return;
    GameBrick* attached = nullptr;
    for (auto& brick : InGameBricks)
        if (brick) {
            attached = brick.Get();
            break;
        }
    GameBrick* target = nullptr;
    if (attached) {
        std::string id = attached->ColoredID();
        if (auto* group = CurrentGroup())
            for (const auto& kind : group->Bricks()) {
                for (const auto& brick : kind->modelBricks)
                    if (brick && brick->ColoredID() == id) {
                        target = brick.Get();
                        break;
                    }
                // The inner break leaves only one kind's list; this one ends the whole search, so
                // the first match stays.
                if (target) break;
            }
    }
    _tutorialFingerObject->SetBricks(attached, target);
}

void GameController::OnBrickSpawned(GameBrick* brick) {
    if (!brick) return;
    brick->EnableSpawnTriggering(true);
    auto it = std::find_if(InGameBricks.begin(), InGameBricks.end(),
                           [&](const Ref<GameBrick>& b) { return b.Get() == brick; });
    // A brick that LateUpdate dropped in again is still listed. It gets its spawn triggering back
    // but no second entry, which would give it a double share of each shake.
    if (it != InGameBricks.end()) return;
    InGameBricks.emplace_back(brick);
    CheckBrickPicking(*brick);
    // The finger is set when the first brick of a batch arrives and is left alone while the others
    // fall.
    if (!IsModelTutorialComplete() && InGameBricks.size() == 1) UpdateTutorialFinger();
}

void GameController::SpawnBrick(GameBrick& brick) {
    if (spawner) spawner->Spawn(brick, spawnSpreadMultiplier, true);
}

void GameController::SpawnBrickList(const std::vector<GameBrick*>& list) {
    if (spawner) spawner->Spawn(list, spawnSpreadMultiplier, nullptr);
}

// ---- building ----

bool GameController::TryPickBrick(GameBrick* gameBrick, GameBrick* modelBrick) {
    // Refused while a step runs, since that step may be replacing the group this pick would be
    // judged against. An accepted pick ends with the loose brick destroyed, so callers must not
    // keep it after true.
    if (!gameBrick || _processModelBuildingRoutine.IsRunning()) return false;
    if (_brickAnimationToken) _brickAnimationToken->FinishCallback = nullptr;
    auto kind = GetPickingBrick(gameBrick->ColoredID());
    // The brick must be one the current step still misses; otherwise the first of its kind is used.
    bool needed = kind && modelBrick &&
                  std::any_of(kind->modelBricks.begin(), kind->modelBricks.end(),
                              [&](const auto& b) { return b.Get() == modelBrick; });
    if (!needed) {
        if (!kind || kind->modelBricks.empty() || !kind->modelBricks.front()) return false;
        modelBrick = kind->modelBricks.front().Get();
    }
    Engine::RoutineHandle handle = StartRoutine(BuildingRoutine(gameBrick, modelBrick));
    // The routine may be over before StartRoutine returns, having cleared this member itself. Only
    // a running handle is kept, so a finished one does not overwrite that.
    _processModelBuildingRoutine = handle.IsRunning() ? handle : Engine::RoutineHandle();
    return true;
}

// The box is empty: the next batch, possibly after an advertisement break. A box that is empty
// only because the spawner is still dropping the batch is not done: spawning the next batch now
// would cut the current one short and leave its bricks out of the game.
Engine::Routine GameController::NextBatchIfBoxEmpty() {
    // Leaves a note for Update, which comes back through BoxEmptiedAfterSpawn when the spawner is
    // done.
    if (InGameBricks.empty() && !_spawnBricks.empty() && spawner && spawner->IsSpawning()) _nextBatchAfterSpawn = true;
    if (InGameBricks.empty() && !_spawnBricks.empty() && !(spawner && spawner->IsSpawning())) {
        ++_stage;
        SendStepCompleted();
        if (IsModelTutorialComplete()) SaveModelProgress();
        auto* ads = Meta::Advertising::AdvertisementManager::Instance();
        // Each branch drops exactly one batch: the break calls SpawnNextBatch itself once the
        // advertisement is over, so it must not be called again after the await.
        if (ads && ads->CanShowInterstitial(AdsPlacementType::StageCompleted))
            co_await StageCompletedAdBreak(ads->AdvertisementConfig().ShowAdBreakWindow);
        else
            SpawnNextBatch();
    }
}

Engine::Routine GameController::StageCompletedAdBreak(bool useWindow) {
    if (useWindow) {
        if (_adBreakWindow) _adBreakWindow->SetActive(true);
        if (_timer) _timer->StopTimer();
        // The window stays until its timeout passes or adsStartClicked is set, whichever comes
        // first.
        double opened = Engine::Time::time();
        while (!(Engine::Time::time() - opened > _adBreakWindowShowTimeout || adsStartClicked)) co_await NextFrame();
        // Left true, it would end the wait of the next break at once.
        adsStartClicked = false;
    }
    // Shared with the callback, which may run after this routine has been dropped; it then still
    // writes to live memory.
    auto done = std::make_shared<bool>(false);
    Ref<GameController> self(this);
    // The wait below ends only through this callback, so it sets done even when the controller is
    // gone and there is no batch to drop.
    auto spawnNext = [self, done] {
        if (self) self->SpawnNextBatch();
        *done = true;
    };
    // The break may have outlived the manager.
    if (auto* manager = Meta::Advertising::AdvertisementManager::Instance())
        manager->TryShowInterstitial(AdsPlacementType::StageCompleted, spawnNext);
    else
        spawnNext();
    while (!*done) co_await NextFrame();
    if (useWindow) {
        if (_adBreakWindow) _adBreakWindow->SetActive(false);
        if (_timer) _timer->StartTimer();
    }
}

// The end of a build step for a batch that had to be put off: it refreshes the same things and
// gives up the lock last. It has no completion check because the note is only left while batches
// remain in the queue.
Engine::Routine GameController::BoxEmptiedAfterSpawn() {
    co_await NextBatchIfBoxEmpty();
    RefreshAfterBuildStep();
    _processModelBuildingRoutine = {};
}

Engine::Routine GameController::BuildingRoutine(Ref<GameBrick> gameBrick, Ref<GameBrick> modelBrick) {
    // The order of the step is fixed. Pressing in creates the token that AdvanceBuildTree waits
    // on, counting takes the loose brick out of InGameBricks, which NextBatchIfBoxEmpty looks at,
    // and the refresh follows the tree so that the bricks are judged against the new group.
    std::shared_ptr<Bricks::AnimationToken> token = PressModelBrickIn(*modelBrick);
    Progress::BuildingsBricksGroup* group = CountInstalledBrick(gameBrick, *modelBrick);
    if (group && group->IsCompleted()) co_await AdvanceBuildTree(*group, token, modelBrick);
    co_await NextBatchIfBoxEmpty();
    EndIfModelComplete();
    RefreshAfterBuildStep();
    // Cleared as the very last act, since from here on TryPickBrick accepts the next brick.
    _processModelBuildingRoutine = {};
}

std::shared_ptr<Bricks::AnimationToken> GameController::PressModelBrickIn(GameBrick& modelBrick) {
    // Set before the animation and not after it, so a save made while the brick still moves
    // already includes it.
    modelBrick.SetInstalled(true);
    modelBrick.ApplyMaterial();
    auto token = std::make_shared<Bricks::AnimationToken>();
    Ref<GameController> self(this);
    // The callback is stored inside the token; a shared pointer in it would make the token own
    // itself and never be freed. Comparing with the current token lets a late callback of an
    // earlier brick leave the newer token alone.
    std::weak_ptr<Bricks::AnimationToken> weak = token;
    token->FinishCallback = [self, weak] {
        if (self && self->_brickAnimationToken == weak.lock()) self->_brickAnimationToken = nullptr;
    };
    // Stored before the animation starts, so that a callback that comes at once finds the token it
    // has to clear.
    _brickAnimationToken = token;
    modelBrick.AnimateInstall(token, ConnectBrickDiretionMultiplier());
    return token;
}

Progress::BuildingsBricksGroup* GameController::CountInstalledBrick(const Ref<GameBrick>& gameBrick,
                                                                    GameBrick& modelBrick) {
    ++currentBricks;
    if (instructionView) instructionView->UpdateProgress(currentBricks, maxBricks);
    // Read before PickBrick and returned, so the caller tests the group this brick was counted in.
    // The tree itself moves on only in AdvanceBuildTree.
    Progress::BuildingsBricksGroup* group = CurrentGroup();
    std::string coloredID = gameBrick ? gameBrick->ColoredID() : modelBrick.ColoredID();
    if (group) group->PickBrick(coloredID, &modelBrick);
    // Entries whose brick is already gone are swept out as well; left in, they would keep the box
    // from ever counting as empty.
    std::erase_if(InGameBricks, [&](const Ref<GameBrick>& b) { return !b || b.Get() == gameBrick.Get(); });
    if (gameBrick) Engine::Destroy(&gameBrick->gameObject());
    return group;
}

Engine::Routine GameController::AdvanceBuildTree(Progress::BuildingsBricksGroup& group,
                                                 std::shared_ptr<Bricks::AnimationToken> token,
                                                 Ref<GameBrick> modelBrick) {
    if (instructionView) instructionView->UpdateCells();
    if (modelCamera) modelCamera->ReturnToAuthoredPose();
    while (_brickAnimationToken == token && modelBrick && modelBrick->IsInstallAnimating()) co_await NextFrame();

    // Climbs from the finished group towards the model. Each completed node plays its ending and
    // hands over to its parent; the first one with work left moves to its next stage and the climb
    // stops. When the whole model is done, the climb runs out of parents and no new cells are
    // shown.
    Progress::BuildingRootStage* node = group.RootStage();
    while (node) {
        if (!node->IsCompleted()) {
            node->SetNextStage();
            // Only a next stage that is itself a BuildingRootStage brings a new pose and camera;
            // otherwise those of the running phase stay.
            if (dynamic_cast<Progress::BuildingRootStage*>(node->CurrentStage())) StartCurrentBuildPhase();
            co_await ShowCurrentGroupCells();
            co_return;
        }
        co_await FinishNode(*node);
        node = node->RootStage();
    }
}

Engine::Routine GameController::ShowCurrentGroupCells() {
    std::vector<InstructionBrickCellViewData> cells;
    if (auto* current = CurrentGroup()) {
        // A copy, because the loop pauses between kinds and the group's own list could change in
        // those frames. One cell a frame spreads the work of making textures, and the panel gets
        // the full list in one go.
        auto kinds = current->Bricks();
        for (const auto& kind : kinds) {
            cells.push_back(MakeCell(kind));
            co_await NextFrame();
        }
    }
    if (instructionView) instructionView->SetBricks(cells);
}

Engine::Routine GameController::FinishNode(Progress::BuildingRootStage& node) {
    // The top of the tree has no part to slide in, so the model's ending is just the hidden panel
    // and the first camera. It returns before the cast to BuildingPart below.
    if (&node == _buildingModel.get()) {
        if (instructionView) instructionView->Hide();
        if (modelCamera && !_gameModel->Cameras.empty() && _gameModel->Cameras[0])
            modelCamera->AnimateCamera(*_gameModel->Cameras[0]);
        co_return;
    }
    auto* buildingPart = dynamic_cast<Progress::BuildingPart*>(&node);
    Model::ModelPart* part = buildingPart ? buildingPart->ModelPart() : nullptr;
    if (!part) co_return;
    if (part->ParentPart() && !part->SkipInstalling()) {
        // A finished part leaves the model, the parent turns to where it goes, and it slides in.
        Ref<Model::ModelPart> parent = part->ParentPart();
        part->gameObject().SetActive(false);
        Engine::RoutineHandle pose =
            parent->AnimatePartPosition(part->InstallingRootPartPosition.Get(), _gameModel->transform());
        if (modelCamera && part->InstallingCameraSettings) modelCamera->AnimateCamera(*part->InstallingCameraSettings);
        while (pose.IsRunning() || (modelCamera && modelCamera->Animating())) co_await NextFrame();
        // Started only when the parent and the camera have both come to rest, so the part slides
        // towards a place that no longer moves.
        Engine::RoutineHandle slide = part->AnimateInstallPart();
        while (slide.IsRunning()) co_await NextFrame();
    } else if (!part->ParentPart()) {
        // Nothing slides in after this turn, so it is not waited for and the climb goes on at
        // once. A part that has a parent but skips installing takes neither branch.
        part->AnimatePartPosition(part->InstallingRootPartPosition.Get(), _gameModel->transform());
        if (modelCamera && part->InstallingCameraSettings) modelCamera->AnimateCamera(*part->InstallingCameraSettings);
    }
}

void GameController::EndIfModelComplete() {
    if (!_buildingModel->IsCompleted()) return;
    // The last batch has no successor, and NextBatchIfBoxEmpty counts a step only while the queue
    // holds one, so the final step is counted here.
    ++_stage;
    SendStepCompleted();
    EndGame();
}

void GameController::RefreshAfterBuildStep() {
    UpdatePicking();
    UpdateTutorialFinger();
    if (instructionView) instructionView->UpdateCells();
}

// ---- saving and the end of the game ----

std::vector<std::int32_t> GameController::InstalledBrickIds() const {
    // Takes the ids from the model's own flags, so the count after loading, the saves on the way
    // and the final commit all rest on one source. Without a model the list is empty.
    std::vector<std::int32_t> ids;
    if (!_gameModel) return ids;
    for (GameBrick* brick : _gameModel->GetBuildingBricks())
        if (brick->Installed()) ids.push_back(brick->ModelID());
    return ids;
}

// The cast drops the fraction: 59.9 seconds are stored as 59.
int GameController::TimerSeconds() const { return static_cast<int>(_timer ? _timer->Seconds() : _storedSeconds); }

void GameController::SaveModelProgress() {
    if (!_modelsService || !_gameModel) return;
    Infrastructure::Storage::StoreTransaction transaction;
    // Every brick is in while the last one's routine still runs (the player leaves mid-animation):
    // the whole list is only ever stored together with the completion, or the model could not finish.
    if (_buildingModel && _buildingModel->IsCompleted()) {
        StoreEndOfGame();
        return;
    }
    _modelsService->SetModelProgress(_modelItemId, InstalledBrickIds());
    _modelsService->SetModelTime(_modelItemId, TimerSeconds());
}

// Fills only what the completion screen shows; the payment is made by ApplyCoinsSingleReward.
void GameController::SetShownReward(bool rebuild) {
    _endOfGame.reward = ShownReward(rewardMultiplayer, _component.rewardForBuild);
    _endOfGame.showDoubleReward = OffersDoubleReward(rebuild, _component.haveDoubleRewardForFirsBuild);
}

void GameController::EndGame() {
    StoreEndOfGame();
    if (completionScreen)
        completionScreen->StartEndGame(_endOfGame.reward, _endOfGame.showDoubleReward, _endOfGame.isNewRecord);
}

void GameController::StoreEndOfGame() {
    // SaveModelProgress may have stored the end while the last brick was still moving. EndGame
    // then comes second and must only show the result, not pay again.
    if (_endOfGame.stored) return;
    _endOfGame.stored = true;
    // The end of a game is one commit: a kill or a full disk never leaves a finished model
    // uncompleted, a reward unpaid or paid twice.
    Infrastructure::Storage::StoreTransaction transaction;
    if (auto* rank = FindLink<Infrastructure::Links::IPlayerRankLink>()) rank->AddCompletedSet();
    if (auto* christmas = FindLink<Infrastructure::Links::IChristmasEventLink>()) christmas->AddCompletedSet();
    SendGameEvent("Complete_model", {{"Name", _component.name}},
                  {{"Number", _modelsService->GetNumberSelectedModel()}});

    int t = TimerSeconds();
    int r = _modelsService->GetModelRecordTime(_modelItemId);
    bool rebuild = _modelsService->IsModelRebuild(_modelItemId);
    SetShownReward(rebuild);
    // The old record is read above, before the new one is written. Zero means there is none yet,
    // so any time wins; against 300 seconds 299 is a new record and an equal 300 is not.
    _endOfGame.isNewRecord = r == 0 || t < r;

    _modelsService->SetModelProgress(_modelItemId, InstalledBrickIds());
    _modelsService->SetModelCompleted(_modelItemId, true);
    ApplyCoinsSingleReward(false);
    if (auto* tutorial = Features::Tutorial::TutorialService::Instance()) tutorial->MarkModelTutorialComplete();

    if (_endOfGame.isNewRecord) _modelsService->SetModelRecordTime(_modelItemId, t);
    _modelsService->SetModelTime(_modelItemId, t);

    // A rebuilt model leaves the selection where the player put it.
    if (!rebuild) SelectNextModel();
}

void GameController::SelectNextModel() {
    if (!_itemsManager) return;
    std::vector<std::int32_t> ids;
    for (const auto& model : _modelsService->AllModelsItemEntitiesList()) ids.push_back(model.Id);
    auto* items = _itemsManager;
    if (auto next = NextModelToSelect(ids, _modelItemId, [items](std::int32_t id) { return items->HasItem(id); }))
        _modelsService->SetModelSelected(*next);
}

// With the list 10, 20, 30, 40 and 20 as current, first is 2 and the search tries 30, 40, then 10,
// and stops on meeting 20. The first model not owned is the answer; when all the others are owned
// there is none and the selection stays.
std::optional<std::int32_t> GameController::NextModelToSelect(const std::vector<std::int32_t>& catalogue,
                                                              std::int32_t current,
                                                              const std::function<bool(std::int32_t)>& owned) {
    // On from the current model and around; from the start of the list when it is not listed.
    std::size_t first = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i] == current) first = i + 1;
    for (std::size_t step = 0; step < catalogue.size(); ++step) {
        // first may equal the list's size when the current model is the last one; the remainder
        // then wraps it to the start. An empty list never gets here, so there is no division by
        // zero.
        std::int32_t candidate = catalogue[(first + step) % catalogue.size()];
        if (candidate == current) break;
        if (!owned(candidate)) return candidate;
    }
    return std::nullopt;
}

// Pays the same single amount on both calls; the flag only changes the place named in the event. A
// doubled reward is two such payments, one from StoreEndOfGame and one from AdvertisementViewed.
void GameController::ApplyCoinsSingleReward(bool isDoubleReward) {
    const std::int32_t amount = PaidReward(rewardMultiplayer, _component.rewardForBuild);
    std::int32_t coins = Infrastructure::Items::ItemIds::Coins;
    if (_itemsManager)
        _itemsManager->TryAddItem(Infrastructure::Items::ItemParameters(
            coins, {std::make_shared<Infrastructure::Items::AmountParameter>(amount)}));
    std::string type = Infrastructure::Items::ToString(_component.costType);
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the unsigned parameter.
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    SendGameEvent("Currency_earn",
                  {{"Type", type}, {"Place", isDoubleReward ? "FinishLevelDoubleReward" : "FinishLevel"}},
                  {{"Amount", amount}});
}

void GameController::AdvertisementViewed() {
    // Also keeps the exit free of the coin prompt and of another advertisement.
    rewardAdsViewed = true;
    ApplyCoinsSingleReward(true);
    if (completionScreen)
        completionScreen->UpdateMergedRewardAmount(ShownDoubledReward(rewardMultiplayer, _component.rewardForBuild));
}

// Decides whether to hold the player back with the coin container before leaving. It is considered
// only when the tutorial was done before this game, a double reward is on offer and its video has
// not been watched.
void GameController::EndGameCompleteClick() {
    bool prompt = false;
    bool rebuild = _modelsService && _modelsService->IsModelRebuild(_modelItemId);
    if (_tutorialWasCompleted && !rewardAdsViewed &&
        OffersDoubleReward(rebuild, _component.haveDoubleRewardForFirsBuild) && _modelsService && _itemsManager) {
        const Meta::Models::ModelConfig* cheapest = nullptr;
        for (const auto& model : _modelsService->AllModelsItemEntitiesList()) {
            const auto* p = model.GetComponent<Meta::Models::ModelParametersComponent>();
            // The reward is paid in coins, so models with another cost type can't be brought
            // within reach by it.
            if (!p || p->Data.costType != Infrastructure::Items::CostType::Coin) continue;
            if (!cheapest || p->Data.price < cheapest->price) cheapest = &p->Data;
        }
        if (cheapest) {
            const std::int32_t reward = PaidReward(rewardMultiplayer, _component.rewardForBuild);
            // The built-in coin id serves unless the cost type manager maps coins to another item.
            std::int32_t coins = Infrastructure::Items::ItemIds::Coins;
            if (_costTypeManager)
                if (const auto* mapping =
                        _costTypeManager->GetCostTypeParameters(Infrastructure::Items::CostType::Coin))
                    coins = mapping->itemId;
            // True when exactly one more reward would pay for the cheapest model. With a price of
            // 500 and a reward of 100, a player holding 420 is asked; one with 350 would still
            // fall short, and one with 500 has enough already.
            prompt = !_itemsManager->HasAmount(coins, cheapest->price) &&
                     _itemsManager->HasAmount(coins, cheapest->price - reward);
        }
    }
    if (prompt && _notEnoughtCoinsContainer)
        _notEnoughtCoinsContainer->SetActive(true);
    else
        EndGameCompleteConfirmClick();
}

// Each path ends in the lobby. It loads at once after a tutorial game, after a watched reward
// video or when no advertisement can be shown; otherwise it loads from the callback, so the scene
// does not change underneath the advertisement.
void GameController::EndGameCompleteConfirmClick() {
    auto* ads = Meta::Advertising::AdvertisementManager::Instance();
    if (!_tutorialWasCompleted || rewardAdsViewed || !ads ||
        !ads->CanShowInterstitial(AdsPlacementType::ExitToLobbyOnComplete)) {
        LoadLobby();
        return;
    }
    Ref<GameController> self(this);
    ads->TryShowInterstitial(AdsPlacementType::ExitToLobbyOnComplete, [self] {
        if (self) self->LoadLobby();
    });
}

// Sends _stage as it stands, so callers raise it first.
void GameController::SendStepCompleted() {
    SendGameEvent("Complete_step", {{"Name", _component.name}},
                  {{"Number", _modelsService->GetNumberSelectedModel()}, {"Step", _stage}});
}

}  // namespace Kestrum::ApplicationState::GameState::Controller
