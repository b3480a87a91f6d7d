// The internet check against an address of the test's own on 127.0.0.1: a server that answers is
// a connection, a closed port is none.
#include <chrono>
#include <memory>
#include <thread>

#include "application/services/ServicesProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/scene/GameObject.h"
#include "services/internet/InternetCheckManager.h"
#include "services/remoteconfig/IRemoteConfigService.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/NetWait.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Meta::Internet;
using Kestrum::Infrastructure::Services::ServicesProvider;
using Kestrum::Tests::LocalHttpServer;

namespace {

/// Remote values with one advertisement configuration.
class AdsRemoteConfig : public Kestrum::Meta::RemoteConfig::IRemoteConfigService {
public:
    explicit AdsRemoteConfig(std::string ads) : _ads(std::move(ads)) {}
    Task<bool> InitAsync() override { return Task<bool>::FromResult(true); }
    // Every key but "AdsConfigs" gets an empty value. An empty _ads is still handed out as a
    // remote value, which the last case of the offline test relies on.
    Kestrum::Meta::RemoteConfig::RemoteConfigValue GetConfigValue(const std::string& key) const override {
        if (key != "AdsConfigs") return {};
        return {_ads, Kestrum::Meta::RemoteConfig::ValueSource::Remote};
    }

private:
    std::string _ads;
};

class InternetCheckManagerTest : public Kestrum::Tests::EngineFixture {
protected:
    // Services are registered globally, so they are cleared before the engine starts and again
    // after it has gone; otherwise one test's registrations would reach the next.
    void SetUp() override {
        ServicesProvider::ClearForTests();
        EngineFixture::SetUp();
        server = std::make_unique<LocalHttpServer>();
        server->SetFallback({200, "ok"});
        // Kept apart from the server because tests drop the server and later open another on the
        // same port, the only address the manager knows.
        port = server->port();
    }
    void TearDown() override {
        // The probe is set through a static call and would outlast this test, so it is emptied
        // here.
        Reachability::SetProbe("", {});
        EngineFixture::TearDown();
        ServicesProvider::ClearForTests();
    }

    // The address, the timeout and the subscription must be in place before Init, because the
    // first check runs at once and its change would otherwise go unrecorded.
    InternetCheckManager& StartManager() {
        manager = GameObject::Create("Internet")->AddComponent<InternetCheckManager>();
        manager->_settings.address = "http://127.0.0.1:" + std::to_string(port) + "/ping";
        manager->_settings.request.timeoutSeconds = 0.5f;
        // Each change is kept with the game time of its arrival, from which WaitForChange works
        // out the delay.
        manager->OnInternetStateChange.Subscribe(
            [this](bool state) { changes.emplace_back(state, Kestrum::Engine::Time::time()); });
        manager->Init();
        return *manager;
    }
    /// Steps until a change arrives; answers the game time it took. While a check is on its way
    /// the game stands still and the test waits for the answer in real time, so the game time
    /// measured is the manager's own and not the machine's speed.
    double WaitForChange() {
        auto& client = *HttpClient::Current();
        const double from = Kestrum::Engine::Time::time();
        const std::size_t before = changes.size();
        // The real-time limit covers both loops, so a check that is never answered fails the test
        // instead of hanging it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (changes.size() == before && std::chrono::steady_clock::now() < giveUp) {
            while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                client.Poll();
            }
            // Polling may already have delivered the change; another frame would then only add
            // game time that the manager did not need.
            if (changes.size() == before) Step();
        }
        EXPECT_GT(changes.size(), before) << "no change";
        // The huge answer makes the callers' upper limits fail when nothing arrived. An older
        // change in the list would give a negative time here and would pass them.
        return changes.size() > before ? changes.back().second - from : 1e9;
    }

    std::unique_ptr<LocalHttpServer> server;
    int port = 0;
    InternetCheckManager* manager = nullptr;
    std::vector<std::pair<bool, double>> changes;
};

TEST_F(InternetCheckManagerTest, LosingAndRegainingTheConnectionRaiseTheChangeWithinASecond) {
    auto& internet = StartManager();
    Step(120);
    // The frames above pass game time faster than answers need to arrive, so the test waits in
    // real time until a second check has reached the server.
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return server->RequestCount("/ping") >= 2; }));
    EXPECT_TRUE(internet.IsInternetAvailable());
    EXPECT_TRUE(changes.empty());  // polls with the same state raise nothing

    LogCapture log;
    // Destroying the server closes its port, which the next regular check finds out. The limit of
    // 1.05 is the one-second wait between checks and a small margin.
    server.reset();
    EXPECT_LE(WaitForChange(), 1.05);
    EXPECT_FALSE(changes.back().first);
    EXPECT_FALSE(internet.IsInternetAvailable());
    EXPECT_TRUE(log.Contains("[InternetCheckManager] Internet state change: False"));

    // It must be the same port: the manager goes on asking the address it was given at the start.
    server = std::make_unique<LocalHttpServer>(port);
    server->SetFallback({200, "ok"});
    EXPECT_LE(WaitForChange(), 1.05);
    EXPECT_TRUE(changes.back().first);
    EXPECT_EQ(changes.size(), 2u);
}

// Starts without a server, so the first change is the loss. Each later change of the server is
// followed by a pause or focus event, and the new state must arrive within 0.05 seconds, far
// sooner than the regular check would bring it.
TEST_F(InternetCheckManagerTest, ReturningToTheGameChecksAtOnce) {
    server.reset();
    auto& internet = StartManager();
    ASSERT_LE(WaitForChange(), 0.05);  // the first check runs at once
    EXPECT_FALSE(internet.IsInternetAvailable());

    server = std::make_unique<LocalHttpServer>(port);
    server->SetFallback({200, "ok"});
    Step(6);  // well inside the one-second wait
    engine->SimulatePause(true);
    engine->SimulatePause(false);
    EXPECT_LE(WaitForChange(), 0.05);
    EXPECT_TRUE(internet.IsInternetAvailable());

    server.reset();
    Step(6);
    // Gaining focus without a pause before it must start a check too.
    engine->SimulateFocus(true);
    EXPECT_LE(WaitForChange(), 0.05);
    EXPECT_FALSE(internet.IsInternetAvailable());
}

// Only a proper boolean true forbids offline play. False, a text in place of the boolean and an
// empty configuration all leave it allowed.
TEST_F(InternetCheckManagerTest, OfflinePlayFollowsTheAdvertisementConfiguration) {
    struct Case {
        const char* ads;
        bool allowed;
    };
    for (const Case& c :
         {Case{R"({"disallowPlayOffline": true})", false}, Case{R"({"disallowPlayOffline": false})", true},
          Case{R"({"disallowPlayOffline": "broken"})", true}, Case{"", true}}) {
        SCOPED_TRACE(c.ads);
        // Registered before the manager is created and initialised; each case takes the place of
        // the one before under the same interface.
        ServicesProvider::RegisterService<Kestrum::Meta::RemoteConfig::IRemoteConfigService>(
            std::make_shared<AdsRemoteConfig>(c.ads));
        auto* object = GameObject::Create("Internet");
        auto* internet = object->AddComponent<InternetCheckManager>();
        internet->Init();
        EXPECT_EQ(internet->IsAllowPlayOffline(), c.allowed);
        Destroy(object);
        Step();
    }
    // Before Init there is no connection and no checking.
    auto* fresh = GameObject::Create("Internet")->AddComponent<InternetCheckManager>();
    EXPECT_FALSE(fresh->IsInternetAvailable());
    EXPECT_FALSE(fresh->isInit());
}

}  // namespace
