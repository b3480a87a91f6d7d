// Remote values against a server of the test's own on 127.0.0.1, with the shipped defaults.
#include <memory>

#include "application/time/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/resources/DataFile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "services/remoteconfig/RemoteConfigKeys.h"
#include "services/remoteconfig/RemoteConfigService.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/NetWait.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Meta::RemoteConfig;
using Kestrum::Tests::LocalHttpServer;

namespace {

// Runs the remote values against a local server and checks for each key which source it is served
// from: the server, the last good copy or the shipped default. Start makes a new service over the
// same cache file, so a second call within a test stands for the next run of the game. Its result
// tells how the fetch went and not whether values are available, so the tests also look at the
// sources, mostly through ExpectOnlyDefaultsExcept. InitAsync finishes only while the engine is
// stepped, and the service is given the scheduler made in SetUp.
class RemoteConfigServiceTest : public Kestrum::Tests::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scheduler = GameObject::Create("Scheduler")->AddComponent<Kestrum::Infrastructure::Time::Scheduler>();
    }

    /// A service on the test's server (or on `address`), initialised; answers InitAsync's result.
    bool Start(std::string address = "-") {
        RemoteConfigSettings settings;
        // A dash stands for the test's own server, because the empty address is a case of its own:
        // nothing configured.
        settings.address = address == "-" ? server.BaseUrl() + "remote" : address;
        // Half a second keeps the case without an answer short, and the cap of 4096 bytes lies
        // below the 5000 characters of the oversized one.
        settings.request.timeoutSeconds = 0.5f;
        settings.request.maxBodyBytes = 4096;
        // The new service is built before the assignment releases the old one, so on a second
        // Start both exist for a moment.
        service = std::make_unique<RemoteConfigService>(scheduler, settings);
        Task<bool> task = service->InitAsync();
        EXPECT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return task.IsCompleted(); }));
        // Result is read only from a finished task; running out of time counts as false.
        return task.IsCompleted() && task.Result();
    }

    // The bracketed texts are no documents, so a missing resource or an unknown key shows up as a
    // difference in the comparison instead of passing.
    static std::string Shipped(const std::string& key) {
        for (const auto& entry : RemoteConfigKeys)
            if (entry.key == key) return Resources::LoadText(entry.defaultResource).value_or("<missing>");
        return "<unknown key>";
    }

    // Without a key the whole table must come from the defaults. With one, that key alone is
    // skipped and the caller checks it.
    void ExpectOnlyDefaultsExcept(const std::string& remoteKey = "") {
        for (const auto& entry : RemoteConfigKeys) {
            if (entry.key == remoteKey) continue;
            RemoteConfigValue value = service->GetConfigValue(entry.key);
            EXPECT_EQ(value.Source, ValueSource::Default) << entry.key;
            EXPECT_EQ(value.StringValue, Shipped(entry.key)) << entry.key;
        }
    }

    LocalHttpServer server;
    Kestrum::Infrastructure::Time::Scheduler* scheduler = nullptr;
    std::unique_ptr<RemoteConfigService> service;
};

TEST_F(RemoteConfigServiceTest, FirstRunWithoutAServerServesEveryShippedDefault) {
    // Checked first, so that a default that was not shipped is reported by its resource name.
    for (const auto& entry : RemoteConfigKeys)
        ASSERT_TRUE(Resources::LoadText(entry.defaultResource)) << entry.defaultResource << " is not shipped";

    LogCapture log;
    EXPECT_FALSE(Start(""));  // no address configured
    ExpectOnlyDefaultsExcept();
    // A key outside the table is told apart from a default by its source, and GetString answers
    // nothing for it instead of an empty text.
    EXPECT_EQ(service->GetConfigValue("no_such_key").Source, ValueSource::Static);
    EXPECT_EQ(service->GetString("no_such_key"), std::nullopt);
    EXPECT_EQ(server.Requests().size(), 0u);

    // An address where nothing listens: the fetch fails, the defaults stay.
    const int deadPort = [] {
        // The server goes at the end of the lambda, leaving the number of a port on which it no
        // longer listens.
        LocalHttpServer closed;
        return closed.port();
    }();
    EXPECT_FALSE(Start("http://127.0.0.1:" + std::to_string(deadPort) + "/remote"));
    EXPECT_TRUE(log.Contains("Fetch failed: ", LogLevel::Error));
    ExpectOnlyDefaultsExcept();
}

// Three runs follow one value through its sources: served by the server, then taken from the copy
// when the server answers 500, and finally back to the default when the copy is broken too.
TEST_F(RemoteConfigServiceTest, AServedValueReplacesItsDefaultAndIsKeptForTheNextRun) {
    server.Serve("/remote", 200,
                 R"({"AdsConfigs": {"disallowPlayOffline": true, "interstitialsDefaultInterval": 12}})");
    LogCapture log;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(log.Contains("Remote data loaded. Last fetch time: "));
    RemoteConfigValue ads = service->GetConfigValue("AdsConfigs");
    EXPECT_EQ(ads.Source, ValueSource::Remote);
    // One field is compared instead of the text, so the test does not depend on how the service
    // spaces the document.
    EXPECT_EQ(nlohmann::json::parse(ads.StringValue)["disallowPlayOffline"], true);
    EXPECT_EQ(service->GetString("AdsConfigs"), ads.StringValue);
    ExpectOnlyDefaultsExcept("AdsConfigs");

    // The next run finds the server failing: the last good copy serves.
    server.Serve("/remote", 500, "down");
    // False although a good value is served afterwards: the result speaks of the fetch only.
    EXPECT_FALSE(Start());
    EXPECT_TRUE(log.Contains("Fetch status failed: ", LogLevel::Warning));
    EXPECT_EQ(service->GetConfigValue("AdsConfigs").Source, ValueSource::Cached);
    EXPECT_EQ(service->GetConfigValue("AdsConfigs").StringValue, ads.StringValue);
    ExpectOnlyDefaultsExcept("AdsConfigs");

    // A broken last good copy is not used.
    std::string error;
    // The text breaks off inside a list and cannot be parsed. The server still answers 500, so
    // only the defaults are left.
    ASSERT_TRUE(DataFile::WriteAtomically(RemoteConfigService::CacheFile(), "{\"values\": [1,", error));
    EXPECT_FALSE(Start());
    EXPECT_TRUE(log.Contains("last good copy", LogLevel::Error));
    ExpectOnlyDefaultsExcept();
}

// Each value is judged by itself. A text where a boolean belongs, a bare number and a text that is
// no document are refused, while the other two keys are taken and Start still answers true.
TEST_F(RemoteConfigServiceTest, OneBadValueKeepsItsDefaultWhileTheOthersAreTaken) {
    service = nullptr;
    server.Serve("/remote", 200, R"({
        "AdsConfigs": {"disallowPlayOffline": "yes"},
        "rank_feature_config": 42,
        "models_config_v1": "not a document",
        "lobby_config": "{\"Variant\": 2}",
        "christmas_event_config": {"IsFeatureEnabled": true, "RequiredSetsToUnlockEvent": 1, "Gifts": []}
    })");
    LogCapture log;
    ASSERT_TRUE(Start());
    EXPECT_EQ(service->GetConfigValue("christmas_event_config").Source, ValueSource::Remote);
    EXPECT_EQ(nlohmann::json::parse(service->GetConfigValue("christmas_event_config").StringValue)["IsFeatureEnabled"],
              true);
    // A text holding a document is taken as that document.
    EXPECT_EQ(service->GetConfigValue("lobby_config").StringValue, "{\"Variant\": 2}");
    for (const char* key : {"AdsConfigs", "rank_feature_config", "models_config_v1"}) {
        EXPECT_EQ(service->GetConfigValue(key).Source, ValueSource::Default) << key;
        EXPECT_EQ(service->GetConfigValue(key).StringValue, Shipped(key)) << key;
        // Each refused key must be named in the log, since the result of Start does not show the
        // refusal.
        EXPECT_TRUE(log.Contains(std::string(key) + " from the server")) << key;
    }
}

// The check has to be set before InitAsync, which takes the values in, so this test builds its
// service by hand instead of calling Start. The 3 is no list and is refused; lobby_config has no
// check here and is taken.
TEST_F(RemoteConfigServiceTest, AReaderCheckDecidesWhetherItsValueIsTaken) {
    server.Serve("/remote", 200, R"({"models_config_v1": {"ModelsConfigs": 3}, "lobby_config": {"Variant": 1}})");
    RemoteConfigSettings settings;
    settings.address = server.BaseUrl() + "remote";
    service = std::make_unique<RemoteConfigService>(scheduler, settings);
    service->SetValidator("models_config_v1", [](const std::string& text, std::string& error) {
        // The message is filled in either way; the returned boolean carries the verdict.
        error = "ModelsConfigs is not a list";
        return nlohmann::json::parse(text)["ModelsConfigs"].is_array();
    });
    Task<bool> task = service->InitAsync();
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return task.IsCompleted(); }));
    EXPECT_EQ(service->GetConfigValue("models_config_v1").Source, ValueSource::Default);
    EXPECT_EQ(service->GetConfigValue("lobby_config").Source, ValueSource::Remote);
}

// The logged text shows how far a fetch came. A missing or oversized answer fails the fetch
// itself, 500 and 404 fail on their status, and 204 passes as a status but has no document to
// activate, like the answers that are no JSON object.
TEST_F(RemoteConfigServiceTest, FailedFetchesAnswerFalseAndServeDefaults) {
    struct Case {
        const char* name;
        LocalHttpServer::Response response;
        const char* logged;
    };
    const Case cases[] = {
        {"server error", {500, "oops"}, "Fetch status failed: "},
        {"not found", {404, "none"}, "Fetch status failed: "},
        {"no content", {204, ""}, "Activate failed: "},
        {"not JSON", {200, "<html>"}, "Activate failed: "},
        {"a JSON list", {200, "[1, 2]"}, "Activate failed: "},
        {"no answer in time", {200, "{}", "application/json", 0.0, true}, "Fetch failed: "},
        {"over the size cap",
         {200, R"({"lobby_config": {"pad": ")" + std::string(5000, 'x') + R"("}})"},
         "Fetch failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // A copy left by an earlier run would be served in place of the defaults. The error code
        // keeps a file that is not there from throwing.
        std::filesystem::remove(RemoteConfigService::CacheFile(), ec);
        server.Serve("/remote", c.response);
        LogCapture log;
        EXPECT_FALSE(Start());
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        ExpectOnlyDefaultsExcept();
        // A failed fetch must leave no copy behind, or the next run would take it for a good one.
        EXPECT_FALSE(std::filesystem::exists(RemoteConfigService::CacheFile()));
    }
}

}  // namespace
