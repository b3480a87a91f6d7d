// Pop-up windows: the layer locator, opening by type into the window layer, the pop, the backdrop
// that blocks the screen behind, closing (callback, banner count, back key) and the references.
#include <gtest/gtest.h>

#include "application/links/AdvertisingLinks.h"
#include "application/services/ServicesProvider.h"
#include "application/windows/BaseWindow.h"
#include "application/windows/LayerContainer.h"
#include "application/windows/LayerLocator.h"
#include "application/windows/WindowFrame.h"
#include "application/windows/WindowReferences.h"
#include "application/windows/WindowService.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;
using namespace Kestrum::Infrastructure::Windows;

/// A window that counts its show and hide calls.
class CountingWindow final : public BaseWindow {
public:
    CountingWindow() = default;
    // A copy takes over the counters and closesOnBack as they stand in the source.
    CountingWindow(const CountingWindow& other) = default;
    int shows = 0;
    int hides = 0;
    // Read whenever the key is offered, so a test can change it while the window is open.
    bool closesOnBack = true;

protected:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
    bool ClosesOnBack() const override { return closesOnBack; }
};

// Keeps the balance of hide requests: up one for a push, down one for a pop. A window that forgets
// its pop leaves it above zero, and a double pop takes it too low.
class CountingBanner final : public Links::IOverlayBannerLink {
public:
    int open = 0;
    void PushOverlayHide() override { ++open; }
    void PopOverlayHide() override { --open; }
};

// Builds the frame first, because AttachFrame needs it, then adds the window component to the same
// root. Whatever the name, the result is a CountingWindow, which is why Open can cast to it.
std::shared_ptr<const Template> CountingWindowTemplate(const std::string& name) {
    return std::make_shared<const Template>(name, [](GameObject& root) {
        WindowFrame frame = BuildWindowFrame(root, {600.0f, 500.0f});
        root.AddComponent<CountingWindow>()->AttachFrame(frame);
    });
}

// A WindowService with two known window types and a counting banner, but no layer: each test that
// needs one creates it, so a test can also look at a scene without a window layer.
class WindowServiceTest : public EngineFixture {
protected:
    void SetUp() override {
        Services::ServicesProvider::ClearForTests();
        EngineFixture::SetUp();
        locator = std::make_shared<LayerLocator>();
        // The locator and the banner are registered before a layer or a window exists, as both are
        // reached through the registry and not passed in.
        Services::ServicesProvider::RegisterService<ILayerLocator>(locator);
        banner = std::make_shared<CountingBanner>();
        Services::ServicesProvider::RegisterService<Links::IOverlayBannerLink>(banner);
        auto references = std::make_shared<WindowReferences>();
        // Only these two types have a template; a test that needs an unknown type picks another
        // one.
        references->Add(WindowType::Settings, CountingWindowTemplate("SettingsWindow"));
        references->Add(WindowType::RateGame, CountingWindowTemplate("RateWindow"));
        service = std::make_unique<WindowService>(*locator, references);
    }
    void TearDown() override {
        // The service was given the locator by reference, so it goes first. The registry is
        // cleared last, which lets windows that die with the engine still find the banner and the
        // locator.
        service.reset();
        Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
        Services::ServicesProvider::ClearForTests();
    }
    // Gives nullptr when the service refuses to open the window, since a dynamic_cast of a null
    // pointer is null.
    CountingWindow* Open(WindowType type, std::function<void()> onClosed = nullptr) {
        return dynamic_cast<CountingWindow*>(service->ShowWindow(type, std::move(onClosed)));
    }

    std::shared_ptr<LayerLocator> locator;
    std::shared_ptr<CountingBanner> banner;
    std::unique_ptr<WindowService> service;
};

TEST_F(WindowServiceTest, ASecondContainerOfALayerIsIgnoredButDestroyingItRemovesTheEntry) {
    std::vector<LayerType> raised;
    locator->OnLayerRegistered.Subscribe([&](LayerType type, Transform*) { raised.push_back(type); });

    LayerContainer* first = LayerContainer::CreateLayerCanvas(LayerType::Window, 500);
    // Same layer as the first one: the map keeps pointing at the first container and the event
    // isn't raised, so two events are seen for three containers.
    LayerContainer* second = LayerContainer::CreateLayerCanvas(LayerType::Window, 501);
    LayerContainer* screens = LayerContainer::CreateLayerCanvas(LayerType::Screen, 100);
    EXPECT_EQ(raised, (std::vector<LayerType>{LayerType::Window, LayerType::Screen}));
    ASSERT_EQ(locator->Layers().size(), 2u);
    EXPECT_EQ(locator->Layers().at(LayerType::Window), &first->transform());
    EXPECT_EQ(locator->Layers().at(LayerType::Screen), &screens->transform());

    // The container sits below its canvas object, so the canvas is destroyed and takes the
    // container with it. The entry is looked at a step later.
    Destroy(&second->gameObject().transform().parent()->gameObject());
    Step();
    EXPECT_FALSE(locator->Layers().contains(LayerType::Window));  // the first one's entry went with it
    EXPECT_TRUE(locator->Layers().contains(LayerType::Screen));
    // Opening depends on the locator's entry alone: the first canvas still stands, but without the
    // entry the service has nowhere to put a window.
    EXPECT_EQ(service->ShowWindow(WindowType::Settings), nullptr);
}

TEST_F(WindowServiceTest, AWindowOpenedTwiceGivesTwoCopiesAndClosingOneLeavesTheOther) {
    LayerContainer* layer = LayerContainer::CreateLayerCanvas(LayerType::Window, 500);
    int firstClosed = 0, secondClosed = 0;
    CountingWindow* first = Open(WindowType::Settings, [&] { ++firstClosed; });
    CountingWindow* second = Open(WindowType::Settings, [&] { ++secondClosed; });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(&first->transform().parent()->gameObject(), &layer->gameObject());
    EXPECT_EQ(first->shows, 1);
    EXPECT_TRUE(first->gameObject().activeInHierarchy());
    EXPECT_EQ(BaseWindow::TopWindow(), second);
    EXPECT_EQ(banner->open, 2);

    // A Ref compares equal to nullptr once its object is destroyed, which a raw pointer can't
    // show. Both are taken while the windows are alive.
    Ref<CountingWindow> firstRef(first), secondRef(second);
    first->Close();
    first->Close();  // a second press of its button does nothing more
    EXPECT_EQ(first->hides, 1);
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(banner->open, 1);
    // Closing takes the window off the stack, calls back and lowers the banner count at once; only
    // the object stays for the fade.
    EXPECT_EQ(BaseWindow::OpenWindows(), std::vector<BaseWindow*>{second});
    // The cast cuts off a part of a frame; three extra frames make up for it and leave time for
    // the object to be destroyed.
    Step(static_cast<int>(BaseWindow::CloseDuration * 60.0f) + 3);
    EXPECT_EQ(firstRef, nullptr);  // destroyed once it has faded out
    ASSERT_NE(secondRef, nullptr);
    EXPECT_EQ(secondClosed, 0);
    EXPECT_TRUE(second->gameObject().activeInHierarchy());
}

TEST_F(WindowServiceTest, NothingOpensWithoutATemplateOrWithoutAWindowLayer) {
    EXPECT_EQ(service->ShowWindow(WindowType::Settings), nullptr);  // no window layer in this scene
    LayerContainer::CreateLayerCanvas(LayerType::Screen, 100);
    EXPECT_EQ(service->ShowWindow(WindowType::Settings), nullptr);
    LayerContainer::CreateLayerCanvas(LayerType::Window, 500);
    EXPECT_EQ(service->ShowWindow(WindowType::ChristmasEventInfo), nullptr);  // no template
    EXPECT_NE(service->ShowWindow(WindowType::Settings), nullptr);
    // Three refused calls and one that opened: a refused one must not leave a hide request on the
    // banner.
    EXPECT_EQ(banner->open, 1);
}

TEST_F(WindowServiceTest, TheWindowPopsInRealTimeAndItsBackdropTakesThePressesBehindIt) {
    // A button of the screen under the window.
    auto* screen = LayerContainer::CreateLayerCanvas(LayerType::Screen, 100);
    auto* buttonRect = RectTransform::Create("Behind", &screen->transform());
    // Stretched over the whole layer, so a tap near the corner lands on the button and not on the
    // card of the window opened later.
    buttonRect->SetAnchors({0, 0}, {1, 1});
    buttonRect->gameObject().AddComponent<Image>();
    int behindClicks = 0;
    buttonRect->gameObject().AddComponent<Button>()->onClick.Subscribe([&] { ++behindClicks; });
    InputInjector::Tap({30.0f, 30.0f});
    Step(2);
    // Shows that the tap reaches the button when nothing covers it. Without this, the unchanged
    // count further down could just mean a button that doesn't work.
    ASSERT_EQ(behindClicks, 1);

    LayerContainer::CreateLayerCanvas(LayerType::Window, 500);
    Time::SetTimeScale(0.0f);  // a paused game still sees its windows move
    CountingWindow* window = Open(WindowType::Settings);
    ASSERT_NE(window, nullptr);
    CanvasGroup* group = window->canvasGroup;
    RectTransform* card = window->card;
    // Looked at before a frame has run: the window starts transparent, with its card at the start
    // scale.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, BaseWindow::PopStartScale);
    // Six frames are about 0.1 s, part of the way through the pop.
    Step(6);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 1.0f);
    // A full pop on top of the six frames already run, which therefore serve as slack for
    // rounding.
    Step(static_cast<int>(BaseWindow::PopDuration * 60.0f));
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f);
    Time::SetTimeScale(1.0f);

    InputInjector::Tap({30.0f, 30.0f});  // on the dimmed backdrop, over the button
    Step(2);
    EXPECT_EQ(behindClicks, 1);

    window->Close();
    // No step between the close and the tap, so the window is still there and fading when the tap
    // is handled.
    InputInjector::Tap({30.0f, 30.0f});  // a closing window lets presses through while it fades
    Step(2);
    EXPECT_EQ(behindClicks, 2);
}

TEST_F(WindowServiceTest, TheBackKeyClosesOnlyTheTopWindowPerPress) {
    LayerContainer::CreateLayerCanvas(LayerType::Window, 500);
    CountingWindow* bottom = Open(WindowType::Settings);
    CountingWindow* middle = Open(WindowType::RateGame);
    CountingWindow* top = Open(WindowType::Settings);
    top->closesOnBack = false;

    InputInjector::PressKey(KeyCode::Back);
    Step();
    // A top window that refuses the key still uses it up; it isn't offered to the windows below.
    EXPECT_EQ(BaseWindow::OpenWindows().size(), 3u);  // the top one keeps the key to itself

    top->closesOnBack = true;
    // Escape counts as the back key too. The list runs from the bottom window to the top, so the
    // last opened is missing from it afterwards.
    InputInjector::PressKey(KeyCode::Escape);
    Step();
    EXPECT_EQ(BaseWindow::OpenWindows(), (std::vector<BaseWindow*>{bottom, middle}));
    InputInjector::PressKey(KeyCode::Back);
    Step();
    EXPECT_EQ(BaseWindow::OpenWindows(), std::vector<BaseWindow*>{bottom});
    // One press, one window: the bottom one has not been asked to hide although it became the top.
    EXPECT_EQ(middle->hides, 1);
    EXPECT_EQ(bottom->hides, 0);
}

TEST_F(WindowServiceTest, AWindowGoneWithItsSceneLeavesTheStackAndTheBannerCount) {
    world().RegisterScene("Other", [](Scene&) {});
    LayerContainer::CreateLayerCanvas(LayerType::Window, 500);
    int closed = 0;
    ASSERT_NE(Open(WindowType::Settings, [&] { ++closed; }), nullptr);
    ASSERT_EQ(banner->open, 1);
    // Nobody calls Close here. The window is destroyed with its scene, and its stack entry and its
    // banner request have to go all the same, as does the layer's entry in the locator.
    world().LoadScene("Other");
    Step();
    EXPECT_TRUE(BaseWindow::OpenWindows().empty());
    EXPECT_EQ(banner->open, 0);
    EXPECT_TRUE(locator->Layers().empty());
}

// Works without the engine fixture, as it opens no window and only asks for templates.
TEST(WindowReferencesTest, ATypeListedTwiceIsReportedWhenTheReferencesLoadAndKeepsItsFirstTemplate) {
    auto first = CountingWindowTemplate("First");
    WindowReferences references;
    references.Add(WindowType::Settings, first);
    references.Add(WindowType::Settings, CountingWindowTemplate("Second"));
    references.Add(WindowType::AdsLoading, CountingWindowTemplate("AdsLoading"));
    std::vector<std::string> errors;
    // Added after the duplicate was listed, so the error it catches comes from making the service
    // and not from Add.
    int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    LayerLocator locator;
    WindowService service(locator, std::make_shared<WindowReferences>(references));
    // Removed before the asserts, because the sink writes to a local vector and an assert that
    // fails leaves the test.
    Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "[WindowReferences] Window Settings is listed twice; the first template is kept");
    // Compares addresses: both templates would build the same kind of window, so only the pointer
    // tells which was kept.
    EXPECT_EQ(references.TryGetWindow(WindowType::Settings), first.get());
    EXPECT_NE(references.TryGetWindow(WindowType::AdsLoading), nullptr);
    EXPECT_EQ(references.TryGetWindow(WindowType::NoInternet), nullptr);
}

}  // namespace
}  // namespace Kestrum::Tests
