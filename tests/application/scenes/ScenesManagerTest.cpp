/*
 * Drives scene changes step by step in a bare engine and checks the order of what happens.
 * Builders for three small scenes, the manager's events and the fake controller write into one
 * shared list of strings, so a test compares a whole transition with a single expected sequence.
 * The loading screen's alpha is read along the way, as the fades decide when scenes are switched
 * and when a load is reported. The last tests work on the loading screen and its animated text
 * directly, without a transition.
 */
#include "application/scenes/LoadingAnimation.h"
#include "application/scenes/LoadingScreenView.h"
#include "application/scenes/PostSceneLoaders.h"
#include "application/scenes/ScenesManager.h"
#include "application/time/Scheduler.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Infrastructure::Scenes;
using namespace Kestrum::Infrastructure::Time;
using namespace Kestrum::Engine;
using GameScene = Kestrum::Infrastructure::Scenes::Scene;

namespace {

/// A controller that takes a few frames to load.
class SlowController : public ISceneController {
public:
    // Counted down once per engine step by the subscription in SetUp, whether or not a scene is
    // loading. It goes below zero, so a test that wants a wait sets it again first.
    int framesLeft = 5;
    bool initialized = false;
    // Not owned; it has to be set before InitializeScene, which writes through it.
    std::vector<std::string>* events = nullptr;
    void InitializeScene() override {
        initialized = true;
        events->push_back("init");
    }
    bool IsSceneReady() const override { return framesLeft <= 0; }
};

class ScenesTest : public Kestrum::Tests::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* app = GameObject::Create("Application");
        scheduler = app->AddComponent<Scheduler>();
        loading = app->AddComponent<LoadingScreenView>();
        loading->canvasGroup = GameObject::Create("Screen", &app->transform())->AddComponent<CanvasGroup>();
        world().RegisterScene("Empty", [this](Kestrum::Engine::Scene&) { events.push_back("empty"); });
        world().RegisterScene("Lobby", [this](Kestrum::Engine::Scene&) {
            events.push_back("lobby built");
            GameObject::Create("loader")->AddComponent<LobbyPostSceneLoader>();
        });
        world().RegisterScene("Game", [this](Kestrum::Engine::Scene&) {
            events.push_back("game built");
            auto* loader = GameObject::Create("loader")->AddComponent<GamePostSceneLoader>();
            // The loader gets a function instead of a pointer, so the controller is fetched when
            // the loader asks for it.
            loader->gameController = [this] { return &controller; };
        });
        controller.events = &events;
        manager = std::make_unique<ScenesManager>(loading, scheduler);
        manager->SceneTransitionStarted.Subscribe([this] { events.push_back("started"); });
        // The alpha is recorded at the moment of the event: "alpha 0" in the expected lists proves
        // that the screen had faded out before the load was reported.
        manager->SceneLoaded.Subscribe([this](GameScene s) {
            events.push_back("loaded " + ToString(s) + Format(" alpha {0}", loading->alpha()));
        });
        engine->SchedulerPhase.Subscribe([this] { --controller.framesLeft; });
    }

    Scheduler* scheduler = nullptr;
    LoadingScreenView* loading = nullptr;
    SlowController controller;
    std::unique_ptr<ScenesManager> manager;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(ScenesTest, FirstTransitionHasNoFadeInAndNoEmptyScene) {
    ASSERT_EQ(loading->alpha(), 1.0f);  // the screen covers the start
    manager->LoadScene(GameScene::Lobby);
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    // The limit of 200 steps makes a stuck transition fail instead of looping for ever.
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentScene() == GameScene::Lobby; }, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"started", "lobby built", "loaded Lobby alpha 0"}));
    EXPECT_FALSE(loading->isVisible());
}

TEST_F(ScenesTest, LobbyToGameFadesInLoadsEmptyWaitsForControllerAndFadesOut) {
    manager->LoadScene(GameScene::Lobby);
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentScene() == GameScene::Lobby; }, 200));
    events.clear();

    manager->LoadScene(GameScene::Game);
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    // Fade-in at 3 alpha units per second takes 20 steps of 1/60 s, the first as it starts.
    int framesToEmpty = 0;
    while (std::find(events.begin(), events.end(), "empty") == events.end() && framesToEmpty < 100) {
        Step();
        ++framesToEmpty;
        // The current scene stays the old one during the whole fade-in and while the empty scene
        // is entered.
        EXPECT_EQ(manager->CurrentScene(), GameScene::Lobby);
    }
    EXPECT_EQ(framesToEmpty, 20);
    EXPECT_EQ(loading->alpha(), 1.0f);
    // The counter has been falling since the test began, so it is set again here to make the Game
    // scene really wait for its controller.
    controller.framesLeft = 5;
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentScene() == GameScene::Game; }, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"started", "empty", "game built", "init", "loaded Game alpha 0"}));
    EXPECT_TRUE(controller.IsSceneReady());
}

TEST_F(ScenesTest, MoreThanOneLoaderIsAnErrorAndTheFirstIsUsed) {
    // Takes the place of the Lobby builder from SetUp, which makes a single loader.
    world().RegisterScene("Lobby", [](Kestrum::Engine::Scene&) {
        GameObject::Create("a")->AddComponent<LobbyPostSceneLoader>();
        GameObject::Create("b")->AddComponent<LobbyPostSceneLoader>();
    });
    LogCapture log;
    manager->LoadScene(GameScene::Lobby);
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentScene() == GameScene::Lobby; }, 200));
    EXPECT_TRUE(log.Contains("Found more then one PostSceneLoader. Need delete extra loaders", LogLevel::Error));
}

TEST_F(ScenesTest, NewFadeReplacesRunningOneFromItsCurrentAlpha) {
    Step();
    loading->HideScreenLoading();
    Step(6);
    float mid = loading->alpha();
    // Seven steps of 0.05 take the alpha from 1 to 0.65.
    EXPECT_NEAR(mid, 1.0f - 7 * 3.0f / 60.0f, 1e-4);  // the fade's first step ran when it started
    auto handle = loading->ShowScreenLoading();
    EXPECT_GT(loading->alpha(), mid);
    // Going from 0.65 to 1 needs seven steps of 0.05, so 30 are ample. If the earlier fade still
    // ran, it would pull the alpha down again.
    Step(30);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(loading->alpha(), 1.0f);
}

TEST_F(ScenesTest, LoadingDotsCycleThreeStepsPerSecondInRealTime) {
    Application::SetSystemLanguageOverride(SystemLanguage::German);
    // Created inactive, so the translations and the stopped time scale are in place before the
    // animation starts.
    auto* text = GameObject::Create("text", nullptr, false)->AddComponent<LoadingAnimation>();
    text->_loadingTranslation = DefaultLoadingTranslations();
    // With game time stopped, the dots can advance only by real time.
    Kestrum::Engine::Time::SetTimeScale(0.0f);
    text->gameObject().SetActive(true);
    std::vector<std::string> seen{text->currentText()};
    for (int i = 0; i < 4; ++i) {
        // Twenty steps are a third of a second, one change of the text. The dots go from three to
        // none, one, two and back to three, so four changes complete the cycle.
        Step(20);
        seen.push_back(text->currentText());
    }
    // Time scale and language override are global, so both are restored before the expectation.
    Kestrum::Engine::Time::SetTimeScale(1.0f);
    Application::ClearSystemLanguageOverride();
    EXPECT_EQ(seen, (std::vector<std::string>{"Wird geladen...", "Wird geladen", "Wird geladen.", "Wird geladen..",
                                              "Wird geladen..."}));
}
