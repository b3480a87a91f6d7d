// End to end: the game starts as usual; over the game scene the no-internet notice and a pop-up
// window are dismissed by taps on their buttons and by the back key, through the real input path,
// and the game's own screen takes presses again afterwards.
#include "app/dev/DevelopmentScenes.h"
#include "app/scenes/GameScenes.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "application/windows/BaseTechWindow.h"
#include "application/windows/BaseWindow.h"
#include "application/windows/TechWindowService.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TutorialService.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;

// Runs the registered game and development scenes on the fixture's engine, and turns pointer
// positions into presses through InputInjector, so each tap takes frames to arrive and must be
// followed by steps.
class WindowsEndToEndTest : public EngineFixture {
protected:
    void SetUp() override {
        // Services live in static state. Clearing them before the engine starts keeps HasService
        // from finding one that an earlier test left behind.
        Services::ServicesProvider::ClearForTests();
        EngineFixture::SetUp();
        Kestrum::RegisterGameScenes(*engine);
        Kestrum::RegisterDevelopmentScenes(world());
    }
    void TearDown() override {
        // The engine goes down first, so objects that end with it can still reach the tutorial
        // instance and the services; both are dropped only afterwards.
        EngineFixture::TearDown();
        Features::Tutorial::TutorialService::SetInstance(nullptr);
        Services::ServicesProvider::ClearForTests();
    }
    static glm::vec2 CenterOf(Component& component) {
        // The rect's x and y are a corner, so half the size is added: x 100 and width 60 give 130.
        const Rect r = RectTransform::Of(component.gameObject()).WorldRect();
        return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
    }
    void TapAt(glm::vec2 point) {
        InputInjector::PressAt(point);
        // The press is held for two frames before the release, so that the UI sees down and up in
        // separate frames.
        Step(2);
        InputInjector::Release();
        Step(2);
    }
    /// Whether a press in the middle of the screen reaches the UI of the game scene or something above it.
    bool PressLandsOnAWindow() {
        InputInjector::PressAt({270.0f, 480.0f});
        Step();
        // Read while the press is still held. Being over UI is not enough, since the game scene
        // has UI of its own, so a window must be open as well.
        const bool overWindow = EventSystem::IsPointerOverGameObject(0) && !BaseWindow::OpenWindows().empty();
        InputInjector::Release();
        Step(2);
        return overWindow;
    }
    using BaseWindow = Windows::BaseWindow;
};

TEST_F(WindowsEndToEndTest, TheNoInternetNoticeOverTheGameIsDismissedByItsButton) {
    world().LoadScene("windows-notice");
    Windows::BaseTechWindow* notice = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            // GetService is reached only after HasService agrees, because the wait begins before
            // the game has registered its services. A null at any stage just means another frame.
            auto* tech = Services::ServicesProvider::HasService<Windows::ITechWindowService>()
                             ? dynamic_cast<Windows::TechWindowService*>(
                                   Services::ServicesProvider::GetService<Windows::ITechWindowService>())
                             : nullptr;
            notice = tech ? tech->Window(Windows::TechWindowType::NoInternet) : nullptr;
            // With no tween running the notice has stopped moving, so the centre taken for the tap
            // is its final one.
            return notice && notice->isVisible() && !notice->currentTween();
        },
        1200));
    auto* scenes = Services::ServicesProvider::GetService<Scenes::IScenesManager>();
    EXPECT_EQ(scenes->CurrentScene(), Scenes::Scene::Game);

    TapAt(CenterOf(*notice->closeButton));
    EXPECT_FALSE(notice->isVisible());
    // Hiding has two stages: isVisible turns false with the tap, while the object itself may stay
    // active for up to 60 more frames.
    ASSERT_TRUE(StepUntil([&] { return !notice->gameObject().activeSelf(); }, 60));

    // Shown again, the back key hides it.
    Services::ServicesProvider::GetService<Windows::ITechWindowService>()->Show(Windows::TechWindowType::NoInternet,
                                                                                true);
    // The pointer found above is used again, so the service has to show the same notice object a
    // second time.
    InputInjector::PressKey(KeyCode::Back);
    Step(2);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(WindowsEndToEndTest, APopUpOverTheGameTakesThePressesUntilItsButtonClosesIt) {
    world().LoadScene("windows-popup");
    ASSERT_TRUE(StepUntil([&] { return BaseWindow::TopWindow() != nullptr; }, 1200));
    BaseWindow* window = BaseWindow::TopWindow();
    Step(30);  // the pop is over
    EXPECT_TRUE(PressLandsOnAWindow());

    Button* ok = nullptr;
    for (auto* button : window->gameObject().GetComponentsInChildren<Button>())
        if (button->gameObject().name() == "OkButton") ok = button;
    ASSERT_NE(ok, nullptr);
    // The tap leads to the window's destruction. The Ref compares equal to null once that has
    // happened, which the raw pointer could not tell.
    Ref<BaseWindow> ref(window);
    TapAt(CenterOf(*ok));
    EXPECT_TRUE(BaseWindow::OpenWindows().empty());
    ASSERT_TRUE(StepUntil([&] { return ref == nullptr; }, 60));
    // The same press as before the tap now has to miss, which proves that no closed window still
    // blocks the screen.
    EXPECT_FALSE(PressLandsOnAWindow());
}

class WindowsAutoplayTest : public WindowsEndToEndTest {
protected:
    // Set in the constructor because SetUp, which runs later, starts the engine with these
    // options.
    WindowsAutoplayTest() { options.autoplay = true; }
};

TEST_F(WindowsAutoplayTest, TheGameThatPlaysItselfClosesTheWindowsOverIt) {
    world().LoadScene("windows-popup");
    // The window must be seen open first; otherwise the next wait would succeed at once, before
    // the window had ever appeared.
    ASSERT_TRUE(StepUntil([&] { return BaseWindow::TopWindow() != nullptr; }, 1200));
    ASSERT_TRUE(StepUntil([&] { return BaseWindow::TopWindow() == nullptr; }, 900))
        << "the autoplay closes it with the back key";
    auto* tech = Services::ServicesProvider::GetService<Windows::ITechWindowService>();
    tech->Show(Windows::TechWindowType::NoInternet, true);
    ASSERT_TRUE(StepUntil([&] { return !Windows::BaseTechWindow::AnyVisible(); }, 120));
}

}  // namespace
}  // namespace Kestrum::Tests
