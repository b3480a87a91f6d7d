// Technical windows: their canvas outlives scene changes, they fade over 0.35 s of real time, a
// show during a fade-out starts again from transparent, and their button and the back key hide them.
#include <gtest/gtest.h>

#include "application/assets/AssetsCoreService.h"
#include "application/localization/LocalizationManager.h"
#include "application/localization/LocalizeText.h"
#include "application/services/ServicesProvider.h"
#include "application/windows/BaseTechWindow.h"
#include "application/windows/BaseWindow.h"
#include "application/windows/LayerContainer.h"
#include "application/windows/LayerLocator.h"
#include "application/windows/TechWindowService.h"
#include "application/windows/TechWindowTemplates.h"
#include "application/windows/WindowFrame.h"
#include "application/windows/WindowReferences.h"
#include "application/windows/WindowService.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/LocalizedTextFit.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;
using namespace Kestrum::Infrastructure::Windows;

// Runs a TechWindowService over the shipped references and watches its no-internet notice through
// the canvas group: alpha for the fade, blocksRaycasts and interactable for the presses, and the
// active flag of its object. A show makes the object active and blocking at once and interactable
// when the fade ends; a hide takes interactable away at once and the rest when the fade ends.
// Tests therefore step just past FadeFrames before they look at the end state. One test puts an
// ordinary window beside the notice to see which of them gets the back key.
constexpr int FadeFrames = 21;  // 0.35 s at 60 frames a second

class TechWindowServiceTest : public EngineFixture {
protected:
    // The templates are registered and a scene is loaded before the service is made, since the
    // notice already exists when its constructor returns: the first test finds it without a step.
    void SetUp() override {
        Services::ServicesProvider::ClearForTests();
        EngineFixture::SetUp();
        RegisterTechWindowTemplates();
        world().RegisterScene("First", [](Scene&) {});
        world().RegisterScene("Second", [](Scene&) {});
        world().LoadScene("First");
        service = std::make_unique<TechWindowService>(&assets);  // the shipped assets references
    }
    void TearDown() override {
        // The service goes while the engine its windows live in is still up.
        service.reset();
        // The time scale is global, and a test that left it at 0 would freeze scaled time for the
        // next one.
        Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
        Services::ServicesProvider::ClearForTests();
    }
    // Asked of the service at each call instead of being kept, so after a scene load a test sees
    // what the service holds then. alpha() goes straight through the result and needs the notice
    // to exist.
    BaseTechWindow* notice() const { return service->Window(TechWindowType::NoInternet); }
    float alpha() const { return notice()->canvasGroup()->alpha(); }

    // Declared before the service, which holds a pointer to it, and so destroyed after it.
    Assets::AssetsCoreService assets;
    std::unique_ptr<TechWindowService> service;
};

TEST_F(TechWindowServiceTest, TheNoticeStartsHiddenOnACanvasThatSurvivesSceneLoads) {
    ASSERT_NE(service->Container(), nullptr);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->transform().parent(), &service->Container()->transform());
    EXPECT_FALSE(notice()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(notice()->canvasGroup()->blocksRaycasts());
    EXPECT_EQ(service->Show(TechWindowType::None), nullptr);
    service->Hide(TechWindowType::None);  // no window of that type: nothing happens

    // The second argument skips the fade: one step later the notice is opaque, where a fade would
    // need 21 frames.
    service->Show(TechWindowType::NoInternet, true);
    world().LoadScene("Second");
    Step();
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_TRUE(notice()->canvasGroup()->interactable());
}

TEST_F(TechWindowServiceTest, FadesInAndOutOverAThirdOfASecondOfRealTime) {
    // With game time standing still, a fade that ran on scaled time would stay at alpha 0.
    Time::SetTimeScale(0.0f);
    service->Show(TechWindowType::NoInternet);
    EXPECT_TRUE(notice()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_TRUE(notice()->canvasGroup()->blocksRaycasts());  // blocks at once, takes presses once shown
    EXPECT_FALSE(notice()->canvasGroup()->interactable());
    // 21 / 2 gives 10 frames, a little under half the fade. The bounds are wide, so they don't tie
    // the test to one easing curve.
    Step(FadeFrames / 2);
    EXPECT_GT(alpha(), 0.3f);
    EXPECT_LT(alpha(), 0.9f);
    // 12 more frames make 22, one past the end of the fade.
    Step(FadeFrames / 2 + 2);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_TRUE(notice()->canvasGroup()->interactable());

    service->Hide(TechWindowType::NoInternet);
    // Presses on the notice stop counting as soon as the hide begins, while it can still be seen.
    EXPECT_FALSE(notice()->canvasGroup()->interactable());
    Step(FadeFrames / 2);
    EXPECT_GT(alpha(), 0.1f);
    EXPECT_TRUE(notice()->gameObject().activeSelf());
    Step(FadeFrames / 2 + 2);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(notice()->gameObject().activeSelf());
    EXPECT_FALSE(notice()->canvasGroup()->blocksRaycasts());
}

TEST_F(TechWindowServiceTest, AShowDuringTheFadeOutFadesInFromTransparent) {
    service->Show(TechWindowType::NoInternet, true);
    service->Hide(TechWindowType::NoInternet);
    // Five of 21 frames leave the fade-out under way. The two asserts make sure of that, or the
    // show below would not interrupt anything.
    Step(5);
    ASSERT_LT(alpha(), 1.0f);
    ASSERT_GT(alpha(), 0.0f);

    service->Show(TechWindowType::NoInternet);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    Step(3);
    const float rising = alpha();
    EXPECT_GT(rising, 0.0f);
    // 24 frames since the show, more than the fade-in needs and also past the point where the old
    // fade-out would have ended and switched the object off.
    Step(FadeFrames);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);  // the stopped fade-out never comes back
    EXPECT_TRUE(notice()->gameObject().activeSelf());
}

TEST_F(TechWindowServiceTest, ItsButtonAndTheBackKeyHideIt) {
    service->Show(TechWindowType::NoInternet, true);
    Step();
    ASSERT_NE(notice()->closeButton, nullptr);
    // Raises the click event directly, so this checks what the button is bound to and not whether
    // a touch reaches it. isVisible turns false at once; the object goes inactive after the fade.
    notice()->closeButton->onClick.Raise();
    EXPECT_FALSE(notice()->isVisible());
    Step(FadeFrames + 2);
    EXPECT_FALSE(notice()->gameObject().activeSelf());

    // Over an open pop-up window the notice takes the back key first.
    auto locator = std::make_shared<LayerLocator>();  // kept by the registry until the engine is gone
    auto references = std::make_shared<WindowReferences>();
    references->Add(WindowType::Settings, std::make_shared<const Template>("W", [](GameObject& root) {
                        root.AddComponent<SimpleWindow>()->AttachFrame(BuildWindowFrame(root, {500.0f, 400.0f}));
                    }));
    // Registered before the layer canvas is made: CreateLayerCanvas isn't given a locator, so the
    // container has to find it in the registry.
    Services::ServicesProvider::RegisterService<ILayerLocator>(locator);
    LayerContainer::CreateLayerCanvas(LayerType::Window, 500);
    WindowService windows(*locator, references);
    BaseWindow* window = windows.ShowWindow(WindowType::Settings);
    ASSERT_NE(window, nullptr);
    service->Show(TechWindowType::NoInternet, true);
    Step();
    // Each press needs a step to be handled. The first one is used up by the notice and the window
    // stays open; the second finds the notice hidden and reaches the window.
    InputInjector::PressKey(KeyCode::Back);
    Step();
    EXPECT_FALSE(notice()->isVisible());
    EXPECT_FALSE(window->isClosing());
    InputInjector::PressKey(KeyCode::Back);
    Step();
    EXPECT_TRUE(window->isClosing());
}

TEST_F(TechWindowServiceTest, TheNoticeAndAWindowTitleFitTheirBoxesInEveryLanguage) {
    using Infrastructure::Localization::LocalizationManager;
    // The localization state is static and outlives the test, so it is reset before and after.
    LocalizationManager::ResetForTests();
    LocalizationManager::Initialize("English");
    service->Show(TechWindowType::NoInternet, true);
    auto* window = GameObject::Create("Window");
    WindowTitle(BuildWindowFrame(*window, {900.0f, 700.0f}), "ui_no_internet_title", "No connection");
    Step();
    auto texts = world().FindObjectsOfType<Localization::LocalizeText>(true);
    // An empty or short list would let the fit check pass without having measured the notice and
    // the title.
    ASSERT_GE(texts.size(), 4u);
    ExpectLocalizedTextsFitInEveryLanguage(texts);
    LocalizationManager::ResetForTests();
}

TEST_F(TechWindowServiceTest, WithoutAssetsReferencesThereAreNoTechnicalWindows) {
    // A null assets pointer is allowed: the service makes no container, and Show returns nullptr.
    TechWindowService none(nullptr);
    EXPECT_EQ(none.Container(), nullptr);
    EXPECT_EQ(none.Show(TechWindowType::NoInternet), nullptr);
}

}  // namespace
}  // namespace Kestrum::Tests
