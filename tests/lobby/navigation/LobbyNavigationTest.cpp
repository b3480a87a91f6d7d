// The lobby's bar switches between the main screen and the shop by real taps, refuses the shop
// offline, colours its buttons by the layout's rules and stays dead until the lobby tutorial is done.
#include <gtest/gtest.h>

#include "application/windows/BaseTechWindow.h"
#include "application/windows/TechWindowService.h"
#include "application/windows/TechWindowTemplates.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/navigation/LobbyNavigationController.h"
#include "lobby/navigation/NavigationButtonVariantA.h"
#include "lobby/navigation/NavigationButtonVariantB.h"
#include "support/LobbySceneFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace ApplicationState::LobbyState;
using Navigation::LobbyScreenType;

// Opens the lobby in a chosen layout, taps the buttons of its bar and checks which screen the
// navigation controller then holds and which objects are active. The fixture registers a
// connection that tests can switch off and a tutorial service whose state comes from storage. Both
// are set up before the lobby opens; the connection may also change while it is open, since it is
// asked again at a later tap.
class SwitchableInternet : public Infrastructure::Links::IInternetLink {
public:
    bool online = true;
    bool IsInternetAvailable() const override { return online; }
    bool IsAllowPlayOffline() const override { return true; }
};

class LobbyNavigationTest : public LobbySceneFixture {
protected:
    // The base set-up comes first because SetLobbyTutorial needs its storage. The tutorial is
    // complete by default, as the bar would not respond otherwise.
    void SetUp() override {
        LobbySceneFixture::SetUp();
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Links::IInternetLink>(internet);
        SetLobbyTutorial(true);
    }

    // The flags are written first and a new service is then built over the storage, so it starts
    // from them. The assignment destroys the previous service, so the instance pointer has to be
    // renewed straight after. Call it before Open.
    void SetLobbyTutorial(bool complete) {
        storage->SetInt("tutorial_completed", 1);
        storage->SetInt("tutorial_completed_2", complete ? 1 : 0);
        tutorial = std::make_unique<Features::Tutorial::TutorialService>(*storage);
        Features::Tutorial::TutorialService::SetInstance(tutorial.get());
    }

    // The number goes into the JSON unquoted: 0 opens VariantA and 1 opens VariantB. The result is
    // null when the lobby did not open or its controller is of another type, so callers assert it
    // first.
    Navigation::LobbyNavigationController* Open(int variant) {
        lobbyRemote->lobbyConfig = R"({"ConfigName":"test","LobbyVariantType":)" + std::to_string(variant) + "}";
        LobbyMediator* mediator = OpenLobby();
        return mediator ? dynamic_cast<Navigation::LobbyNavigationController*>(mediator->LobbyNavigationController())
                        : nullptr;
    }

    // Gives null both when no object of that name is found and when it carries no button of the
    // asked type, as when the other layout is open.
    template <class TButton>
    TButton* BarButton(const char* name) {
        Engine::GameObject* object = world().Find(name);
        return object ? object->GetComponent<TButton>() : nullptr;
    }

    // The test keeps its own share of the registered object, so flipping online takes effect in
    // the running lobby.
    std::shared_ptr<SwitchableInternet> internet = std::make_shared<SwitchableInternet>();
};

TEST_F(LobbyNavigationTest, TappingTheShopShowsItOnlineAndMarksItsButtonTheHomeButtonGoesBack) {
    auto* navigation = Open(0);
    ASSERT_NE(navigation, nullptr);
    auto* shopButton = BarButton<Navigation::NavigationButtonVariantA>("ShopButton");
    auto* homeButton = BarButton<Navigation::NavigationButtonVariantA>("HomeButton");
    ASSERT_TRUE(shopButton && homeButton);
    EXPECT_TRUE(homeButton->selectedMark->activeSelf());
    EXPECT_FALSE(shopButton->selectedMark->activeSelf());

    ASSERT_TRUE(TapOn("ShopButton"));
    ASSERT_NE(navigation->CurrentScreen(), nullptr);
    EXPECT_EQ(navigation->CurrentScreen()->screenType, LobbyScreenType::Shop);
    EXPECT_TRUE(navigation->CurrentScreen()->gameObject().activeSelf());
    // The screen still exists; Find returns nothing because it is inactive. The checks on hidden
    // screens in these tests rely on this.
    EXPECT_FALSE(world().Find("LobbyScreenVariantA"));
    EXPECT_TRUE(shopButton->selectedMark->activeSelf());
    EXPECT_FALSE(homeButton->selectedMark->activeSelf());

    ASSERT_TRUE(TapOn("HomeButton"));
    EXPECT_EQ(navigation->CurrentScreen()->screenType, LobbyScreenType::Lobby);
    EXPECT_TRUE(world().Find("LobbyScreenVariantA"));
    EXPECT_FALSE(world().Find("ShopScreen"));
}

// The same button is tapped twice in one open lobby, first offline and then online, so the refusal
// must leave nothing behind that blocks the second attempt.
TEST_F(LobbyNavigationTest, OfflineTheShopIsRefusedWithTheNoInternetNoticeAndTheMainScreenStays) {
    auto* navigation = Open(1);
    ASSERT_NE(navigation, nullptr);
    Infrastructure::Windows::RegisterTechWindowTemplates();
    auto tech = std::make_shared<Infrastructure::Windows::TechWindowService>(assets.get());
    Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Windows::ITechWindowService>(tech);
    // The notice window is fetched before the tap, so its visibility can be read directly
    // afterwards.
    auto* notice = tech->Window(Infrastructure::Windows::TechWindowType::NoInternet);
    ASSERT_NE(notice, nullptr);
    internet->online = false;
    ASSERT_TRUE(TapOn("ShopButton"));
    Step(30);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(navigation->CurrentScreen()->screenType, LobbyScreenType::Lobby);
    EXPECT_TRUE(world().Find("LobbyScreenVariantB"));
    // The notice is put away before the second tap; the last check then proves that the online tap
    // did not bring it back.
    tech->Hide(Infrastructure::Windows::TechWindowType::NoInternet, true);
    internet->online = true;
    ASSERT_TRUE(TapOn("ShopButton"));
    EXPECT_EQ(navigation->CurrentScreen()->screenType, LobbyScreenType::Shop);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(LobbyNavigationTest, VariantBLabelsAreLightBlueUnselectedAndWhiteSelectedWithABiggerIcon) {
    auto* navigation = Open(1);
    ASSERT_NE(navigation, nullptr);
    auto* home = BarButton<Navigation::NavigationButtonVariantB>("HomeButton");
    auto* shop = BarButton<Navigation::NavigationButtonVariantB>("ShopButton");
    ASSERT_TRUE(home && shop && home->label && shop->label && home->icon && shop->icon);
    const glm::vec4 lightBlue(74.0f / 255.0f, 172.0f / 255.0f, 247.0f / 255.0f, 1.0f);
    // Checks the three things that selection changes together: the label's colour, the icon's
    // scale (1.2 against 1.0) and the sprite of the button's own image.
    auto expectLook = [&](Navigation::NavigationButtonVariantB& button, bool selected) {
        const glm::vec4 colour = button.label->color();
        const glm::vec4 expected = selected ? glm::vec4(1.0f) : lightBlue;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(colour[i], expected[i], 1e-3f) << button.gameObject().name();
        EXPECT_NEAR(button.icon->transform().localScale().x, selected ? 1.2f : 1.0f, 1e-5f);
        EXPECT_EQ(button.gameObject().GetComponent<Engine::Image>()->sprite(),
                  selected ? button.selectedSprite : button.unselectedSprite);
    };
    expectLook(*home, true);
    expectLook(*shop, false);
    // Selecting through the controller without a tap must recolour the bar too, so the look
    // follows the current screen and not the press.
    navigation->SelectScreen(LobbyScreenType::Shop, "");
    expectLook(*home, false);
    expectLook(*shop, true);
}

// The controller's list holds only the shop and the main screen. Asking for another type still
// hides the screen that was open, so CurrentScreen may be null afterwards.
TEST_F(LobbyNavigationTest, AScreenMissingFromTheMapIsLoggedAndLeavesNoScreenShown) {
    auto* navigation = Open(0);
    ASSERT_NE(navigation, nullptr);
    Engine::LogCapture log;
    navigation->SelectScreen(LobbyScreenType::Sandbox, "");
    EXPECT_TRUE(log.Contains("[LobbyNavigationController] Could not find screen Sandbox", Engine::LogLevel::Error));
    EXPECT_EQ(navigation->CurrentScreen(), nullptr);
    EXPECT_FALSE(world().Find("LobbyScreenVariantA"));
    EXPECT_FALSE(world().Find("ShopScreen"));
}

// The tutorial state is changed before Open, so the bar is built with the tutorial still
// unfinished.
TEST_F(LobbyNavigationTest, BeforeTheLobbyTutorialTheBarDoesNotRespond) {
    SetLobbyTutorial(false);
    auto* navigation = Open(1);
    ASSERT_NE(navigation, nullptr);
    auto* shop = BarButton<Navigation::NavigationButtonVariantB>("ShopButton");
    ASSERT_TRUE(shop && shop->button);
    EXPECT_FALSE(shop->button->IsInteractable());
    // TapOn returns true although the button is not interactable: it reports that the tap was
    // made, not that it had an effect. The unchanged screen is the real proof.
    ASSERT_TRUE(TapOn("ShopButton"));
    EXPECT_EQ(navigation->CurrentScreen()->screenType, LobbyScreenType::Lobby);
}

}  // namespace
}  // namespace Kestrum::Tests
