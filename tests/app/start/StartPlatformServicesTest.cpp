// What the start sequence makes of the platform services, with remote values served through the
// environment's address by a server of the test's own on 127.0.0.1: every reader gets the served
// values, the internet check and analytics are running when the first scene opens.
#include <cstdlib>

#include "app/scenes/GameScenes.h"
#include "application/links/Links.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "meta/models/IModelsService.h"
#include "services/analytics/AnalyticsEventStore.h"
#include "services/analytics/AnalyticsRecorder.h"
#include "services/remoteconfig/IRemoteConfigService.h"
#include "services/startup/IEngineServices.h"
#include "services/startup/ProfileManager.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/NetWait.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;

namespace {

class StartPlatformServicesTest : public Kestrum::Tests::EngineFixture {
protected:
    // The address is set before the engine starts. The scene isn't loaded here, because the test
    // must first put its values on the server.
    void SetUp() override {
        Services::ServicesProvider::ClearForTests();
        ::setenv("KESTRUM_REMOTE_CONFIG", (server.BaseUrl() + "remote").c_str(), 1);
        EngineFixture::SetUp();
        Kestrum::RegisterGameScenes(*engine);
    }
    // The engine goes first, while the services are still registered; emptying the registry then
    // keeps them from the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        ::unsetenv("KESTRUM_REMOTE_CONFIG");
        Services::ServicesProvider::ClearForTests();
    }
    // The registry is asked before the service is fetched because the scenes manager is itself
    // registered during the start. Until then the answer is false, and so it stays while the
    // starter's scene is current.
    bool StartFinished() {
        auto* scenes = Services::ServicesProvider::HasService<Scenes::IScenesManager>()
                           ? Services::ServicesProvider::GetService<Scenes::IScenesManager>()
                           : nullptr;
        return scenes && scenes->CurrentScene() != Scenes::Scene::ApplicationStarter;
    }
    template <class T>
    static T* Find() {
        // Null for a service that isn't registered, so a test can report it with ASSERT_NE before
        // using it.
        return Services::ServicesProvider::HasService<T>() ? Services::ServicesProvider::GetService<T>() : nullptr;
    }

    // As a member it is listening before SetUp asks for its address, and it outlives TearDown, so
    // the engine can still reach it while shutting down.
    Kestrum::Tests::LocalHttpServer server;
};

}  // namespace

TEST_F(StartPlatformServicesTest, ServedValuesReachEveryReaderAndThePlatformServicesRun) {
    // The served catalogue holds the shipped catalogue's first two models; a broken lobby value
    // keeps the lobby's default.
    auto catalogue = nlohmann::json::parse(*Resources::LoadText("LocalConfigs/ModelsLocalConfig"));
    // Everything from index 2 on is erased, so the shipped catalogue must hold at least two
    // models.
    catalogue["ModelsConfigs"].erase(catalogue["ModelsConfigs"].begin() + 2, catalogue["ModelsConfigs"].end());
    const nlohmann::json served = {
        {"models_config_v1", catalogue}, {"AdsConfigs", {{"disallowPlayOffline", true}}}, {"lobby_config", 7}};
    // Served before the scene loads, because the start sequence asks for the values on its own.
    server.Serve("/remote", 200, served.dump());
    world().LoadScene(Kestrum::FirstSceneName());
    // The answer comes over a real connection, so the wait goes by the clock and not by a number
    // of frames.
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return StartFinished(); }));

    auto* models = Find<Kestrum::Meta::Models::IModelsService>();
    ASSERT_NE(models, nullptr);
    // Two models can only come from the served catalogue if the shipped one is longer; the count
    // shows that the models service read the remote value.
    EXPECT_EQ(models->AllModelsItemEntitiesList().size(), 2u);
    auto* link = Find<Links::IRemoteConfigLink>();
    ASSERT_NE(link, nullptr);
    // The served 7 is no lobby configuration, so the link answers with the shipped text,
    // unchanged.
    EXPECT_EQ(link->GetString("lobby_config"), Resources::LoadText("LocalConfigs/LobbyLocalConfig"));
    // The source is checked as well as the values, since a fallback to a shipped default would be
    // reported differently.
    EXPECT_EQ(Find<Kestrum::Meta::RemoteConfig::IRemoteConfigService>()->GetConfigValue("AdsConfigs").Source,
              Kestrum::Meta::RemoteConfig::ValueSource::Remote);

    auto* internet = Find<Links::IInternetLink>();
    ASSERT_NE(internet, nullptr);
    // The sense turns round on the way: the served disallowPlayOffline is true, so playing offline
    // is not allowed.
    EXPECT_FALSE(internet->IsAllowPlayOffline());
    EXPECT_TRUE(internet->IsInternetAvailable());

    auto* engineServices = Find<Kestrum::Meta::Startup::IEngineServices>();
    ASSERT_NE(engineServices, nullptr);
    EXPECT_TRUE(engineServices->IsInitialized());
    // The data directory is new and no tutorial was finished, so the running version is recorded
    // and not ProfileManager::OldVersion.
    EXPECT_EQ(Find<Kestrum::Meta::Startup::ProfileManager>()->InstallVersion(), Application::version());

    // The installer event is the first line of this installation's analytics.
    const auto lines = Kestrum::Meta::Analytics::AnalyticsEventStore::ReadAllLines(
        Kestrum::Meta::Analytics::AnalyticsRecorder::DefaultDirectory());
    // Stops the test here when nothing was written, because front() of an empty list is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(nlohmann::json::parse(lines.front())["event"], "InstallerName");
}
