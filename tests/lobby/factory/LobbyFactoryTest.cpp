// The lobby is assembled from the templates of the layout that "lobby_config" names, once the
// scene has loaded: the header and the bar over the screens, both screens, the shop first.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "lobby/factory/LobbyConfig.h"
#include "lobby/navigation/LobbyNavigationController.h"
#include "lobby/screens/LobbyScreenView.h"
#include "support/LobbySceneFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace ApplicationState::LobbyState;
using Factory::LobbyVariantType;
using Navigation::LobbyScreenType;

// Drives the lobby factory at two levels. Some tests open the whole lobby scene through the
// fixture and look for the built objects by name; others call the configuration parser or the
// factory's template choice directly, with no lobby built. In the scene tests the remote value or
// the registered factory must be in place before the lobby opens, because the build happens while
// it opens. The last two scene tests break the build on purpose and check that the mediator still
// finishes its initialisation and that the cause is logged.
class LobbyFactoryTest : public LobbySceneFixture {};

struct LayoutCase {
    const char* remoteValue;  // null: no remote value, the shipped default holds
    // Joined to the object names to look for: "VariantB" means that LobbyHeaderVariantB must exist
    // and LobbyHeaderVariantA must not.
    const char* expectedSuffix;
};

// The layout may come as a number or as a name. A readable object without the field gives
// VariantA, the layout of number 0, while a missing or unreadable value falls back to the shipped
// default and gives VariantB.
TEST_F(LobbyFactoryTest, TheConfiguredLayoutBuildsItsHeaderBarAndScreenAndBothScreensExistShopFirst) {
    // The shipped default chooses the shelf layout.
    const LayoutCase cases[] = {
        {R"({"ConfigName":"x","LobbyVariantType":1})", "VariantB"},
        {R"({"ConfigName":"x","LobbyVariantType":"VariantB"})", "VariantB"},
        {R"({"ConfigName":"x","LobbyVariantType":0})", "VariantA"},
        {R"({"ConfigName":"x"})", "VariantA"},
        {nullptr, "VariantB"},
        {"not json at all", "VariantB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remoteValue ? c.remoteValue : "(no remote value)");
        lobbyRemote->lobbyConfig = c.remoteValue ? std::optional<std::string>(c.remoteValue) : std::nullopt;
        // The factory of the previous round goes first, so that no round starts with one made for
        // another layout.
        factory.reset();
        LobbyMediator* mediator = OpenLobby();
        ASSERT_NE(mediator, nullptr);
        ASSERT_TRUE(mediator->IsInit());
        const std::string suffix = c.expectedSuffix;
        const std::string other = suffix == "VariantA" ? "VariantB" : "VariantA";
        EXPECT_NE(world().Find("LobbyHeader" + suffix), nullptr);
        EXPECT_NE(world().Find("NavigationBar" + suffix), nullptr);
        EXPECT_NE(world().Find("LobbyScreen" + suffix), nullptr);
        EXPECT_EQ(world().Find("LobbyHeader" + other), nullptr);
        EXPECT_EQ(world().Find("NavigationBar" + other), nullptr);

        // The mediator hands out a more general type; the cast reaches the concrete controller,
        // whose Screens list keeps the order of building.
        auto* navigation = dynamic_cast<Navigation::LobbyNavigationController*>(mediator->LobbyNavigationController());
        ASSERT_NE(navigation, nullptr);
        // The size is asserted before the list is indexed below, so a missing screen stops the
        // test instead of reading past the end.
        ASSERT_EQ(navigation->Screens().size(), 2u);
        EXPECT_EQ(navigation->Screens()[0].first, LobbyScreenType::Shop);
        EXPECT_EQ(navigation->Screens()[1].first, LobbyScreenType::Lobby);
        ASSERT_TRUE(navigation->Screens()[0].second && navigation->Screens()[1].second);
        // Exactly the main screen shows.
        EXPECT_FALSE(navigation->Screens()[0].second->gameObject().activeSelf());
        EXPECT_TRUE(navigation->Screens()[1].second->gameObject().activeSelf());
        EXPECT_EQ(navigation->CurrentScreen(), navigation->Screens()[1].second.Get());
        EXPECT_NE(dynamic_cast<Screens::LobbyScreenView*>(navigation->CurrentScreen()), nullptr);
    }
}

// The parser keeps the number 2 as it is, and each template getter then makes its own comparison.
// Since 2 is neither layout, the header falls to A and the screen to B, so the two come from
// different layouts.
TEST_F(LobbyFactoryTest, LayoutRulesForANumberThatNamesNoLayout) {
    // The header and bar of B only for exactly B, the screen of A only for exactly A.
    Factory::LobbyConfig config = *Factory::LobbyConfig::Parse(R"({"LobbyVariantType":2})", "test");
    EXPECT_EQ(static_cast<int>(config.VariantType), 2);
    Factory::LobbyAssetsConfig assets;
    int built = 0;
    // Makes a stand-alone template that builds nothing and only notes its number in built. The id
    // is captured by value because the template is called after tag has returned.
    auto tag = [&built](int id) {
        return [&built, id](Engine::Transform*) -> Engine::GameObject* {
            built = id;
            return nullptr;
        };
    };
    assets.HeaderViewTemplateVariantA = tag(1);
    assets.HeaderViewTemplateVariantB = tag(2);
    assets.LobbyScreenTemplateVariantA = tag(3);
    assets.LobbyScreenTemplateVariantB = tag(4);
    // A null locator is enough here: the getters only pick a template and no layer is looked up.
    Factory::LobbyFactory odd(nullptr, assets, config);
    odd.HeaderTemplate()(nullptr);
    EXPECT_EQ(built, 1);
    odd.LobbyScreenTemplate()(nullptr);
    EXPECT_EQ(built, 4);
}

// The four texts are an array instead of an object, an unknown layout name, a boolean, and a
// number beyond the 32-bit range (the largest is 2147483647). Parse answers each with an empty
// result.
TEST_F(LobbyFactoryTest, UnreadableConfigurationsAreLoggedAndRefused) {
    Engine::LogCapture log;
    for (const char* text : {"[1,2]", R"({"LobbyVariantType":"Shelves"})", R"({"LobbyVariantType":true})",
                             R"({"LobbyVariantType":99999999999})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Factory::LobbyConfig::Parse(text, "remote value lobby_config"));
    }
    // The source name passed to Parse is part of the message, and four texts must give exactly
    // four entries.
    EXPECT_EQ(log.Count("[LobbyFactory] The lobby configuration from remote value lobby_config can't be read"), 4);
}

TEST_F(LobbyFactoryTest, ASceneWithoutLayersIsNotBuiltButDoesNotHoldTheLoadingScreen) {
    namespace Lobby = ApplicationState::LobbyState;
    // A locator the scene's layer containers do not register with.
    Infrastructure::Windows::LayerLocator elsewhere;
    // The empty assets and default configuration are never the cause of the failure here: the
    // error expected below is about the missing layer.
    factory = std::make_shared<Lobby::Factory::LobbyFactory>(&elsewhere, Factory::LobbyAssetsConfig{},
                                                             Factory::LobbyConfig{});
    auto provider = std::make_shared<Infrastructure::Services::FactoryProviderService>();
    provider->RegisterFactory<Lobby::Factory::ILobbyFactory>(factory);
    Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Services::IFactoryProviderService>(
        provider);
    Engine::LogCapture log;
    LobbyMediator* mediator = OpenLobby();
    ASSERT_NE(mediator, nullptr);
    // Initialisation counts as finished even though the build failed, and callers must then expect
    // a null navigation controller.
    EXPECT_TRUE(mediator->IsInit());
    EXPECT_EQ(mediator->LobbyNavigationController(), nullptr);
    EXPECT_TRUE(
        log.Contains("[LobbyMediator] The lobby could not be built: [LobbyFactory] The scene has no Overlay layer",
                     Engine::LogLevel::Error));
}

TEST_F(LobbyFactoryTest, WithoutARegisteredFactoryTheLobbyIsLoggedAsNotBuilt) {
    // A factory provider with nothing in it.
    Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Services::IFactoryProviderService>(
        std::make_shared<Infrastructure::Services::FactoryProviderService>());
    Engine::LogCapture log;
    // The scene is opened step by step here, and the mediator is fetched only after the load and
    // two frames.
    world().RegisterScene("Lobby", Builders::BuildLobbyScene);
    world().LoadScene("Lobby");
    Step(2);
    auto* mediator = LobbyMediator::Instance();
    ASSERT_NE(mediator, nullptr);
    mediator->Init();
    EXPECT_TRUE(mediator->IsInit());
    EXPECT_TRUE(log.Contains("Factory of type ILobbyFactory is not registered", Engine::LogLevel::Error));
}

}  // namespace
}  // namespace Kestrum::Tests
