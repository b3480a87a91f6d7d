#pragma once
// Runs the building of one model in the game scene: loads the selected model and its stored
// progress, drops the bricks into the box batch by batch, shows the current step as ghosts,
// installs offered bricks, advances groups, phases and parts, saves, and ends the game.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "application/scenes/PostSceneLoaders.h"
#include "engine/core/Event.h"
#include "engine/core/RandomSeeds.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "game/bricks/AnimationToken.h"
#include "game/controller/GameControllerLinks.h"
#include "meta/models/ModelConfig.h"
#include "persistence/values/EncryptedFloat.h"

namespace Kestrum::Infrastructure::Items {
class IItemsManager;
}
namespace Kestrum::Infrastructure::ItemConfigs {
class ICostTypeManager;
}
namespace Kestrum::Infrastructure::Scenes {
class IScenesManager;
}
namespace Kestrum::Infrastructure::Settings {
class SettingsManager;
}
namespace Kestrum::Infrastructure::Assets {
class IAssetsCoreService;
}
namespace Kestrum::Meta::Models {
class IModelsService;
}
namespace Kestrum::ApplicationState::GameState::Box {
class BricksSpawner;
class BuildingBoxBuilder;
}  // namespace Kestrum::ApplicationState::GameState::Box
namespace Kestrum::ApplicationState::GameState::Model {
class GameModel;
class ModelPhase;
}  // namespace Kestrum::ApplicationState::GameState::Model
namespace Kestrum::ApplicationState::GameState::Progress {
class BuildingModel;
class BuildingBrick;
class BuildingsBricksGroup;
class BuildingRootStage;
}  // namespace Kestrum::ApplicationState::GameState::Progress

namespace Kestrum::ApplicationState::GameState::Controller {

class GameController final : public Engine::Component, public Infrastructure::Scenes::ISceneController {
public:
    GameController();
    ~GameController() override;
    GameController(const GameController&) = delete;

    /// The controller of the current game scene.
    static GameController* Instance() { return _instance.Get(); }

    // Settings set on the component.
    Engine::Ref<Box::BuildingBoxBuilder> box;
    Engine::Ref<Box::BricksSpawner> spawner;
    Engine::Ref<IBrickInstructionTextureCreator> brickInstructionTextureCreator;
    Engine::Ref<IBricksInstructionView> instructionView;
    Engine::Ref<IModelCameraRig> modelCamera;
    Engine::Ref<Engine::GameObject> modelRootPoint;
    Engine::Ref<Engine::GameObject> _internetOffObject;
    Engine::Ref<IGameTimer> _timer;
    Engine::Ref<Engine::GameObject> _notEnoughtCoinsContainer;
    Engine::Ref<ITutorialFinger> _tutorialFingerObject;
    Engine::Ref<Engine::GameObject> _tutorialHintObject;
    Engine::Ref<Engine::GameObject> _adBreakWindow;
    Engine::Ref<ICompletionScreen> completionScreen;
    float _adBreakWindowShowTimeout = 10.0f;
    float AdBreakWindowShowTimeout() const { return _adBreakWindowShowTimeout; }
    float _connectBrickDiretionMultiplier = 1.0f;
    float spawnSpreadMultiplier = 1.0f;

    /// The loose bricks in the box.
    std::vector<Engine::Ref<Bricks::GameBrick>> InGameBricks;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// Starts loading the selected model (the scene's loader waits for LoadIsComplete).
    void Init();
    void InitializeScene() override { Init(); }
    bool IsSceneReady() const override { return _loadIsComplete; }

    bool LoadIsComplete() const { return _loadIsComplete; }
    Model::GameModel* GameModel() const;
    float ConnectBrickDiretionMultiplier() const { return _connectBrickDiretionMultiplier; }
    /// The tutorial is complete and the stored shake setting is on.
    bool ShakeEnabled() const;
    bool BuildingRoutineRunning() const { return _processModelBuildingRoutine.IsRunning(); }
    /// Shakes the box as a shaken phone does, for a window without a motion sensor (its key and
    /// button, and the autoplay): bricks buried under others come free. A deliberate press, so
    /// neither the tutorial nor the phone's shake setting holds it back; false before the load.
    bool ShakeBox();
    bool ShakingBox() const { return _boxShakeSteps > 0; }

    /// Offers the loose `gameBrick` for `modelBrick` (may be null); true when accepted.
    bool TryPickBrick(Bricks::GameBrick* gameBrick, Bricks::GameBrick* modelBrick);
    /// The current group's kind for that colour id, or null.
    std::shared_ptr<Progress::BuildingBrick> GetPickingBrick(const std::string& coloredID) const;
    /// Picking is on exactly when the current group needs the brick's kind.
    void CheckBrickPicking(Bricks::GameBrick& brick);
    std::vector<std::shared_ptr<Progress::BuildingBrick>> GetCurrentBuildingBricks() const;
    int GetCurrentBricksCount() const { return currentBricks; }
    void SpawnBrick(Bricks::GameBrick& brick);
    void SpawnBrickList(const std::vector<Bricks::GameBrick*>& list);
    void StartAd() { adsStartClicked = true; }
    void AdvertisementViewed();
    void EndGameCompleteClick();
    void EndGameCompleteConfirmClick();
    /// Stores the installed bricks and the time of the selected model.
    void SaveModelProgress();

    /// The batches of bricks to spawn: every building brick counts towards its batch's size, only
    /// the missing ones are listed; sizes from `bricksSpawnSequence`, then 50.
    static std::vector<std::vector<Bricks::GameBrick*>> SplitIntoBatches(
        const std::vector<Bricks::GameBrick*>& buildingBricks, const std::vector<std::int32_t>& bricksSpawnSequence);
    /// The first model of `catalogue` not `owned`, searching on after `current` and around, from
    /// the start when `current` is not listed; none when the search comes back to `current`.
    static std::optional<std::int32_t> NextModelToSelect(const std::vector<std::int32_t>& catalogue,
                                                         std::int32_t current,
                                                         const std::function<bool(std::int32_t)>& owned);

    /// State for tests and tools.
    const std::vector<std::vector<Engine::Ref<Bricks::GameBrick>>>& SpawnBatches() const { return _spawnBricks; }
    Progress::BuildingModel* BuildingModel() const { return _buildingModel.get(); }
    /// The catalogue entry of the model being built (id 0 before loading).
    const Meta::Models::ModelConfig& ModelParameters() const { return _component; }
    float RewardMultiplayer() const { return rewardMultiplayer; }
    int MaxBricks() const { return maxBricks; }
    int Stage() const { return _stage; }
    bool TutorialWasCompleted() const { return _tutorialWasCompleted; }

private:
    Engine::Routine LoadRoutine();
    Engine::Routine BuildingRoutine(Engine::Ref<Bricks::GameBrick> gameBrick,
                                    Engine::Ref<Bricks::GameBrick> modelBrick);
    /// The step end of the building routine: the next batch when the box is empty.
    Engine::Routine NextBatchIfBoxEmpty();
    /// The step end on its own, for a box that ran empty while its batch was still being dropped.
    Engine::Routine BoxEmptiedAfterSpawn();
    /// The interstitial between stages, behind the ad-break window when the configuration asks for it;
    /// the next batch comes when it is over.
    Engine::Routine StageCompletedAdBreak(bool useWindow);
    /// The model brick takes its own look and is pressed into place; the token follows the animation.
    std::shared_ptr<Bricks::AnimationToken> PressModelBrickIn(Bricks::GameBrick& modelBrick);
    /// Counts the brick on the panel and in its group, and the loose brick goes; answers the group.
    Progress::BuildingsBricksGroup* CountInstalledBrick(const Engine::Ref<Bricks::GameBrick>& gameBrick,
                                                        Bricks::GameBrick& modelBrick);
    /// A finished group moves the tree on: the next group of the first unfinished stage above it,
    /// after every finished stage on the way showed its end.
    Engine::Routine AdvanceBuildTree(Progress::BuildingsBricksGroup& group,
                                     std::shared_ptr<Bricks::AnimationToken> token,
                                     Engine::Ref<Bricks::GameBrick> modelBrick);
    /// The panel's cells of the current group, one kind a frame.
    Engine::Routine ShowCurrentGroupCells();
    /// A stage whose bricks are all in: the whole model shows itself, a finished part slides into place.
    Engine::Routine FinishNode(Progress::BuildingRootStage& node);
    /// The last brick ends the game.
    void EndIfModelComplete();
    /// Picking, the tutorial finger and the panel's cells after a build step.
    void RefreshAfterBuildStep();
    void PlayModel(const std::vector<std::int32_t>& progress, const std::vector<std::int32_t>& bricksSpawnSequence);
    void StartBuildPhase(Model::ModelPhase* phase);
    void StartCurrentBuildPhase();
    std::vector<InstructionBrickCellViewData> MakeInstructionCells();
    InstructionBrickCellViewData MakeCell(const std::shared_ptr<Progress::BuildingBrick>& kind);
    void ShowGhosts();
    void UpdatePicking();
    void UpdateTutorialFinger();
    void CheckInternet();
    void OnBrickSpawned(Bricks::GameBrick* brick);
    /// A loose brick lying still where the bricks camera does not show it.
    bool RestsOutOfSight(Bricks::GameBrick& brick) const;
    void SpawnNextBatch();
    /// The end of a model that was already complete when the scene loaded.
    Engine::Routine FinishBuiltModel();
    /// The completion screen over the stored end of the game.
    void EndGame();
    /// Rank, event, analytics, progress, completion, reward, tutorial, times and the next model;
    /// once per game, whichever comes first: the last routine's end or a save while it runs.
    void StoreEndOfGame();
    void SelectNextModel();
    void ApplyCoinsSingleReward(bool isDoubleReward);
    std::vector<std::int32_t> InstalledBrickIds() const;
    int TimerSeconds() const;
    /// The completion screen's amount and x2 offer for this game.
    void SetShownReward(bool rebuild);
    /// "Complete_step" with the model's name, number and the stage reached.
    void SendStepCompleted();
    Progress::BuildingsBricksGroup* CurrentGroup() const;
    void LoadLobby();
    static bool IsModelTutorialComplete();

    static inline Engine::Ref<GameController> _instance;

    glm::vec3 lastAcceleration{0.0f};
    /// Fixed steps left of a shake of the box.
    int _boxShakeSteps = 0;
    /// Spreads a shake's push over the bricks.
    std::mt19937 _shakeRandom{Engine::RandomSeeds::Next("GameController.Shake")};
    Meta::Models::IModelsService* _modelsService = nullptr;
    Infrastructure::Items::IItemsManager* _itemsManager = nullptr;
    Infrastructure::ItemConfigs::ICostTypeManager* _costTypeManager = nullptr;
    Infrastructure::Scenes::IScenesManager* _scenesManager = nullptr;
    Infrastructure::Assets::IAssetsCoreService* _assetsCoreService = nullptr;
    Infrastructure::Settings::SettingsManager* _settingsManager = nullptr;
    glm::vec3 _defaultGravity{0.0f, -9.81f, 0.0f};

    std::unique_ptr<Progress::BuildingModel> _buildingModel;
    std::int32_t _modelItemId = 0;
    Engine::Ref<Model::GameModel> _gameModel;
    Meta::Models::ModelConfig _component;
    std::vector<std::vector<Engine::Ref<Bricks::GameBrick>>> _spawnBricks;
    Engine::RoutineHandle _processModelBuildingRoutine;
    /// The box ran empty while the spawner was still dropping its batch: the next batch is due once it is done.
    bool _nextBatchAfterSpawn = false;
    std::shared_ptr<Bricks::AnimationToken> _brickAnimationToken;
    int maxBricks = 0;
    int currentBricks = 0;
    Infrastructure::Values::EncryptedFloat rewardMultiplayer{1.0f};
    bool rewardAdsViewed = false;
    bool adsStartClicked = false;
    bool _tutorialWasCompleted = false;
    bool _loadIsComplete = false;
    int _stage = 0;
    /// What the end of the game stored and the completion screen shows.
    struct EndOfGame {
        bool stored = false;
        int reward = 0;
        bool showDoubleReward = false;
        bool isNewRecord = false;
    } _endOfGame;
    /// The stored model time, used while the scene has no timer.
    float _storedSeconds = 0.0f;
    Engine::SubscriptionId _spawnSubscription = 0;
    Engine::SubscriptionId _internetSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::Controller
