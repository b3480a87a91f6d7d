/*
 * Runs the real GameController and BricksSpawner against fakes that store what the controller
 * tells them, so a test can drive a build and then read the results from the fakes' public fields.
 * SetUp registers the services; AddModel supplies a model and StartAds, when wanted, the
 * advertisements; StartGame then builds the scene and waits for loading. From there a test picks
 * bricks itself or lets BuildToTheEnd do it, and ResetScene unloads everything. The fakes are
 * engine components, so their Update methods advance with the same frames as the game.
 */
#pragma once
// A game scene for controller tests: the services of GameServicesFixture, the controller with a
// spawner, and recording stand-ins for the panel, camera rig, timer and completion screen.
#include <memory>
#include <string>
#include <vector>

#include "application/scenes/SceneTypes.h"
#include "engine/scene/GameObject.h"
#include "game/box/BricksSpawner.h"
#include "game/bricks/GameBrick.h"
#include "game/camera/ModelCameraSettings.h"
#include "game/controller/GameController.h"
#include "game/progress/BuildingStage.h"
#include "support/AdsStack.h"
#include "support/GameServicesFixture.h"
#include "support/ModelTestSupport.h"

namespace Kestrum::Tests {

class FakeInstructionView final : public Engine::Component,
                                  public ApplicationState::GameState::Controller::IBricksInstructionView {
public:
    // A copy of the latest SetBricks argument only; setBricksCalls tells how many times it was
    // replaced.
    std::vector<ApplicationState::GameState::Controller::InstructionBrickCellViewData> cells;
    int setBricksCalls = 0;
    // -1 means UpdateProgress has not been called, which keeps that case apart from a reported 0.
    int installed = -1;
    int total = -1;
    // Nothing here sets it back to false, so it tells whether Hide was called at least once.
    bool hidden = false;
    void SetBricks(
        const std::vector<ApplicationState::GameState::Controller::InstructionBrickCellViewData>& b) override {
        cells = b;
        ++setBricksCalls;
    }
    void UpdateProgress(int i, int m) override {
        installed = i;
        total = m;
    }
    void UpdateCells() override {}
    void Hide() override { hidden = true; }
};

/// Arrives `framesPerMove` frames after each AnimateCamera.
class FakeCameraRig final : public Engine::Component, public ApplicationState::GameState::Controller::IModelCameraRig {
public:
    // With 5, Animating answers true until the fifth Update after the call; 0 makes the camera
    // arrive at once.
    int framesPerMove = 5;
    int remaining = 0;
    // One entry per AnimateCamera call, in order, including moves that were replaced before they
    // finished.
    std::vector<float> distances;
    void AnimateCamera(const ApplicationState::GameState::Camera::ModelCameraSettings& s) override {
        distances.push_back(s.Distance());
        // A new move restarts the countdown instead of adding to what is left of the old one.
        remaining = framesPerMove;
    }
    bool Animating() const override { return remaining > 0; }
    void Update() override {
        if (remaining > 0) --remaining;
    }
};

// Adds up engine frame time rather than wall-clock time, so with frames of 1/60 s, 60 updates
// while running give about one second. Stopping keeps the value, and SetSeconds neither starts nor
// stops the count.
class FakeTimer final : public Engine::Component, public ApplicationState::GameState::Controller::IGameTimer {
public:
    float seconds = 0.0f;
    bool running = false;
    float Seconds() const override { return seconds; }
    void SetSeconds(float s) override { seconds = s; }
    void StartTimer() override { running = true; }
    void StopTimer() override { running = false; }
    void Update() override {
        if (running) seconds += Engine::Time::deltaTime();
    }
};

class FakeCompletion final : public Engine::Component,
                             public ApplicationState::GameState::Controller::ICompletionScreen {
public:
    // Lets a test check that the screen was started exactly once; the other fields hold the
    // arguments of the latest call.
    int calls = 0;
    int reward = -1;
    bool showDouble = false;
    bool newRecord = false;
    int merged = -1;
    void StartEndGame(int r, bool d, bool n) override {
        ++calls;
        reward = r;
        showDouble = d;
        newRecord = n;
    }
    void UpdateMergedRewardAmount(int amount) override { merged = amount; }
};

// Records scene requests without acting on them: CurrentScene goes on answering Game, and the
// fixture's objects stay alive after LoadScene.
class FakeScenesManager : public Infrastructure::Scenes::IScenesManager {
public:
    std::vector<Infrastructure::Scenes::Scene> loads;
    Infrastructure::Scenes::Scene CurrentScene() const override { return Infrastructure::Scenes::Scene::Game; }
    void LoadScene(Infrastructure::Scenes::Scene scene) override { loads.push_back(scene); }
};

class GameSceneFixture : public GameServicesFixture {
protected:
    void SetUp() override {
        GameServicesFixture::SetUp();
        // Code that asks for IScenesManager now reaches the recorder held in `scenes`.
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Scenes::IScenesManager>(scenes);
    }
    void TearDown() override {
        GameServicesFixture::TearDown();
        AdsStack::Unregister();
    }

    /// The advertisement manager over the in-process network, with interstitials allowed at once
    /// (no interval) at the placements listed, and the ad-break window when `adBreakWindow`.
    AdsStack::Manager& StartAds(const std::string& points, bool adBreakWindow = false) {
        ads.Register();
        // `points` is pasted unescaped into a JSON array, so the caller passes quoted names
        // separated by commas; an empty string gives an empty list.
        auto& manager = ads.Start(R"({"interstitialsPoints": [)" + points +
                                  R"(], "interstitialsDefaultInterval": 0, "bannerEnabled": false,
                                     "showAdBreakWindow": )" +
                                  (adBreakWindow ? "true}" : "false}"));
        // Waiting here lets the caller show an interstitial straight away.
        ads.WaitUntilLoaded(Meta::Advertising::AdTypeKestrum::Interstitial);
        return manager;
    }

    using GameBrick = ApplicationState::GameState::Bricks::GameBrick;
    using GameController = ApplicationState::GameState::Controller::GameController;

    /// Registers a model whose assets come from model file text instead of the content folder.
    void AddModel(int id, const std::string& modelText) {
        // Must come first, because `assets` is used below. As written in GameServices, MakeModels
        // creates the assets service once but a new models service on every call, so don't keep a
        // raw pointer to the earlier one.
        MakeModels();
        auto config = std::make_unique<Infrastructure::Assets::ModelAssetsConfig>();
        config->id = id;
        config->SetGameModelTemplate(TemplateFromText(modelText));
        assets->AddModelAssetsConfig(std::move(config));
    }

    /// The scene's objects and the controller, initialised; steps until it has loaded.
    /// `prepareSpawner` runs on the spawner before the controller starts.
    GameController& StartGame(
        const std::function<void(ApplicationState::GameState::Box::BricksSpawner&)>& prepareSpawner = {}) {
        auto* spawnerObject = Engine::GameObject::Create("Spawner");
        spawnerObject->transform().SetPosition({0.0f, 3.0f, -8.0f});
        spawner = spawnerObject->AddComponent<ApplicationState::GameState::Box::BricksSpawner>();
        // A fixed seed makes the spawner's random choices repeat from run to run.
        spawner->Seed(7);
        // Runs after seeding, so the callback may choose another seed.
        if (prepareSpawner) prepareSpawner(*spawner);
        auto* ui = Engine::GameObject::Create("UI");
        view = ui->AddComponent<FakeInstructionView>();
        camera = ui->AddComponent<FakeCameraRig>();
        timer = ui->AddComponent<FakeTimer>();
        completion = ui->AddComponent<FakeCompletion>();
        adBreakWindow = Engine::GameObject::Create("AdBreakWindow", nullptr, false);
        auto* root = Engine::GameObject::Create("ModelRoot");
        // Created inactive and switched on only once every reference below is set, so code that
        // runs on activation finds them filled.
        auto* controllerObject = Engine::GameObject::Create("GameController", nullptr, false);
        controller = controllerObject->AddComponent<GameController>();
        controller->spawner = spawner;
        controller->instructionView = view;
        controller->modelCamera = camera;
        controller->_timer = timer;
        controller->completionScreen = completion;
        controller->modelRootPoint = root;
        controller->_adBreakWindow = adBreakWindow;
        controllerObject->SetActive(true);
        controller->Init();
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void. A game not
        // loaded within 10 frames therefore fails the test, yet the controller is still returned.
        EXPECT_TRUE(StepUntil([&] { return controller->LoadIsComplete(); }, 10));
        return *controller;
    }

    /// Unloads the game's objects (the controller goes with them), as leaving the scene does.
    void ResetScene() {
        // Registered only the first time, so the method can be called repeatedly in one world.
        if (!world().HasScene("Empty")) world().RegisterScene("Empty", [](Engine::Scene&) {});
        world().LoadScene("Empty");
        // Runs a frame on the new scene before the pointer is dropped. Call StartGame again before
        // using the controller or the other scene pointers.
        Step();
        controller = nullptr;
    }

    /// A loose brick the current step needs, or null.
    GameBrick* NeededLooseBrick() const {
        // Entries can be null, so each is tested first. The first match in InGameBricks order
        // wins; look it up again after stepping, as bricks may be gone by then.
        for (auto& brick : controller->InGameBricks)
            if (brick && controller->GetPickingBrick(brick->ColoredID())) return brick.Get();
        return nullptr;
    }

    /// Offers needed loose bricks as they become available until the model is complete; answers the offers made.
    int BuildToTheEnd(int maxFrames = 20000) {
        int offers = 0;
        for (int frame = 0; frame < maxFrames; ++frame) {
            // A completed model is not enough: the building routine may still be running for the
            // last brick, and returning then would skip what it does at the end.
            if (controller->BuildingModel()->IsCompleted() && !controller->BuildingRoutineRunning()) return offers;
            // At most one brick is offered per frame, and none while the previous one is being
            // built in.
            if (!controller->BuildingRoutineRunning())
                if (GameBrick* brick = NeededLooseBrick()) {
                    // A refused brick fails the test but still counts as an offer, and the loop
                    // goes on.
                    EXPECT_TRUE(controller->TryPickBrick(brick, nullptr));
                    ++offers;
                }
            // Also steps when no needed brick is loose, which gives the spawner time to bring one.
            Step();
        }
        // The limit keeps a stuck build from hanging the suite; at 60 frames a second the default
        // 20000 is about 333 seconds of game time. The offers made so far are still returned.
        ADD_FAILURE() << "the model was not finished within " << maxFrames << " frames";
        return offers;
    }

    AdsStack ads;
    // Shared with the service registry and made along with the fixture, so `loads` can be read at
    // any point of a test.
    std::shared_ptr<FakeScenesManager> scenes = std::make_shared<FakeScenesManager>();
    // This and the pointers below are null until StartGame; the objects belong to the engine's
    // scene, and the fixture never deletes them.
    ApplicationState::GameState::Box::BricksSpawner* spawner = nullptr;
    FakeInstructionView* view = nullptr;
    FakeCameraRig* camera = nullptr;
    FakeTimer* timer = nullptr;
    FakeCompletion* completion = nullptr;
    Engine::GameObject* adBreakWindow = nullptr;
    GameController* controller = nullptr;
};

}  // namespace Kestrum::Tests
