// The configuration manager against a server of the test's own on 127.0.0.1 and a content folder
// of the test's own.
#include <fstream>
#include <sstream>

#include "application/time/Scheduler.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "persistence/serialization/JsonAdapter.h"
#include "services/config/AdvertisementConfig.h"
#include "services/config/CharacterCodeText.h"
#include "services/config/DailyMarathonConfig.h"
#include "services/config/GamePlayConfig.h"
#include "services/config/LegacyConfigManager.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/NetWait.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Config;
using Kestrum::Infrastructure::Settings::InputType;
using Kestrum::Tests::LocalHttpServer;

namespace {

// Binary mode keeps every byte, so results can be compared exactly with encoded text. A file that
// does not exist reads as an empty string, not as an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parent folders are created first because an output stream does not create them. The stream is a
// temporary that closes at the end of the statement, so a read that follows sees the whole text.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Gives each test its own content folder, HTTP server and scheduler. A test usually lays out files
// with Embed or Cache, builds the manager with Make, drives it with RunUpdate, and then looks at
// the records, the cache files, the log and the names collected in updated.
class LegacyConfigManagerTest : public Kestrum::Tests::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The content folder is a process-wide setting, so the old one is remembered before it is
        // replaced and TearDown puts it back for later tests.
        _previousContent = Resources::ContentDirectory();
        Resources::SetContentDirectory(content.Path());
        scheduler = GameObject::Create("Scheduler")->AddComponent<Kestrum::Infrastructure::Time::Scheduler>();
    }
    void TearDown() override {
        // The manager was given the raw scheduler pointer and its event handler captures this
        // fixture, so it is destroyed before the base class tears down.
        manager.reset();
        Resources::SetContentDirectory(_previousContent);
        EngineFixture::TearDown();
    }

    // Each call replaces the manager, so a reference from an earlier call dangles afterwards. The
    // new one has no records in memory and must load them again, which the tests use to play a
    // fresh start. Without a server the base address keeps its default.
    LegacyConfigManager& Make(bool withServer = true) {
        ConfigServerSettings settings;
        if (withServer) settings.baseAddress = server.BaseUrl();
        // The short timeout lets the hanging-server case fail by itself well within the time that
        // test waits.
        settings.request.timeoutSeconds = 1.0f;
        settings.request.maxBodyBytes = ConfigServerSettings::DefaultMaxBodyBytes;
        // Cleared so that the list holds only names raised by the manager about to be built.
        updated.clear();
        manager = std::make_unique<LegacyConfigManager>(
            std::make_shared<Kestrum::Infrastructure::Serialization::JsonAdapter>(), scheduler, settings);
        manager->ConfigUpdatedEvent.Subscribe([this](const std::string& name) { updated.push_back(name); });
        return *manager;
    }

    // The path begins with a slash, as the server sees it. Tests that build a full URL drop it
    // with substr(1), because the base address is joined on without it.
    static std::string ServerPath(const std::string& file) {
        return "/configs/kestrum/prod/" + Application::version() + "/" + file + ".json";
    }
    // Shipped copies are stored as character codes in .txt files: the JSON {} would be written as
    // "123 125 ".
    void Embed(const std::string& file, const std::string& json) {
        WriteFile(content.Path() / "EmbeddedConfigs" / (file + ".txt"), CharacterCodeText::Encode(json));
    }
    // A cached configuration is two files: the encoded JSON and a mark with the version it was
    // saved under. The mark is plain text, so a test can write one that does not match.
    void Cache(const std::string& name, const std::string& json, const std::string& mark) {
        WriteFile(CacheDir() / (name + ".json"), CharacterCodeText::Encode(json));
        WriteFile(CacheDir() / (name + "-meta.json"), mark);
    }
    static std::filesystem::path CacheDir() { return LegacyConfigManager::ConfigsCacheDirectory(); }

    // The update makes progress only while the engine steps. True means that it ended within the
    // wait, not that it succeeded: an update stopped by a failed cache write returns true as well.
    bool RunUpdate() {
        manager->UpdateConfigsFromServer();
        return Kestrum::Tests::StepUntilRealtime(*engine, [&] { return !manager->isUpdating(); });
    }

    Kestrum::Tests::TempDirectory content;
    LocalHttpServer server;
    // Not owned here; the component belongs to the game object created in SetUp.
    Kestrum::Infrastructure::Time::Scheduler* scheduler = nullptr;
    std::unique_ptr<LegacyConfigManager> manager;
    // Names raised by ConfigUpdatedEvent, in order, so tests can check both which configurations
    // changed and how often.
    std::vector<std::string> updated;
    std::filesystem::path _previousContent;
};

}  // namespace

TEST(CharacterCodeTextTest, EncodesBytesAndDecodesSkippingStrayPieces) {
    EXPECT_EQ(CharacterCodeText::Encode("{}"), "123 125 ");
    EXPECT_EQ(CharacterCodeText::Encode(""), "");
    EXPECT_EQ(CharacterCodeText::Decode("123 125 "), "{}");
    struct Case {
        std::string encoded, decoded;
    };
    // A piece counts only once a space ends it, which is why "123 125" loses its second brace. For
    // the low 8 bits, 379 is 256 + 123 and -133 is -256 + 123, so both give 123, the code of {.
    const std::vector<Case> cases = {
        {"123 x 125 ", "{}"},      // a stray piece is skipped
        {"123 125", "{"},          // the last piece is never read
        {"379 -133 ", "{{"},       // low 8 bits of any 32-bit number
        {"+123 \n125 ", "{}"},     // sign and surrounding white space as a number parser allows
        {"123  125 ", "{}"},       // an empty piece between two spaces is skipped
        {"2147483648 123 ", "{"},  // out of 32-bit range
        {"", ""},
    };
    for (auto& c : cases) EXPECT_EQ(CharacterCodeText::Decode(c.encoded), c.decoded) << c.encoded;
    // Characters outside ASCII take several bytes in UTF-8, each with its high bit set. The round
    // trip shows that the codes stand for bytes, not characters, and that values above 127
    // survive.
    const std::string utf8 = "{\"n\":\"Zauberschloß — 城\"}";
    EXPECT_EQ(CharacterCodeText::Decode(CharacterCodeText::Encode(utf8)), utf8);
}

TEST_F(LegacyConfigManagerTest, DownloadReplacesRecordWritesCacheAndMarkAndRaisesOnce) {
    Embed("gameplay", R"({"inputType":1,"delayShowHelp":5})");
    auto& m = Make();
    // Loads the shipped copy first, so the download has a record to replace and this pointer can
    // later show that the old object was left alone.
    auto before = m.GetConfig<GamePlayConfig>("gameplay");
    ASSERT_EQ(before->InputType, InputType::Drag);

    const std::string download = R"({"inputType":3,"enableAutoHelp":true,"delayShowHelp":7,"nextDelayShowHelp":9})";
    server.Serve(ServerPath("gameplay"), 200, download);
    LogCapture log;
    ASSERT_TRUE(RunUpdate());

    // Every configuration was asked for, in order, under the server path of this version.
    auto requests = server.Requests();
    // All three are requested although only gameplay is served: a 404 for one configuration does
    // not stop the ones after it.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, ServerPath("newbee_marathon"));
    EXPECT_EQ(requests[1].path, ServerPath("advertisement"));
    EXPECT_EQ(requests[2].path, ServerPath("gameplay"));

    EXPECT_EQ(updated, std::vector<std::string>{"gameplay"});
    EXPECT_TRUE(log.Contains("Config was downloaded: gameplay", LogLevel::Info));
    EXPECT_FALSE(log.Contains("Config was downloaded: advertisement"));  // a 404 is silent
    EXPECT_EQ(log.Count("Saving config to cache"), 1);
    // The cache holds the downloaded body itself, encoded, and not the record written out again.
    EXPECT_EQ(ReadFile(CacheDir() / "gameplay.json"), CharacterCodeText::Encode(download));
    EXPECT_EQ(ReadFile(CacheDir() / "gameplay-meta.json"), Application::version());

    auto after = m.GetConfig<GamePlayConfig>("gameplay");
    EXPECT_EQ(after->InputType, InputType::TapAndDrag);
    EXPECT_TRUE(after->EnableAutoHelp);
    EXPECT_EQ(after->NextDelayShowHelp, 9);
    EXPECT_EQ(before->InputType, InputType::Drag);  // objects handed out earlier keep their values

    // A new run of the same version serves the download from the cache.
    LegacyConfigManager next(std::make_shared<Kestrum::Infrastructure::Serialization::JsonAdapter>(), scheduler,
                             ConfigServerSettings{});
    LogCapture nextLog;
    // The shipped copy says 5 and the download said 7, so 7 can only have come from the cache.
    // This manager has no server address.
    EXPECT_EQ(next.GetConfig<GamePlayConfig>("gameplay")->DelayShowHelp, 7);
    EXPECT_TRUE(nextLog.Contains("Config gameplay was loaded from cache", LogLevel::Info));
}

// The manager has no record in memory when the update starts, so it loads the shipped copy to have
// something to compare with. Since both are equal, the download is logged but neither saved nor
// announced.
TEST_F(LegacyConfigManagerTest, IdenticalDownloadWritesNothingAndRaisesNothing) {
    const std::string json = R"({"inputType":2})";
    Embed("gameplay", json);
    server.Serve(ServerPath("gameplay"), 200, json);
    Make();
    LogCapture log;
    ASSERT_TRUE(RunUpdate());
    EXPECT_TRUE(log.Contains("Config was downloaded: gameplay"));
    EXPECT_TRUE(log.Contains("Config gameplay was loaded from embedded"));  // loaded to compare
    EXPECT_FALSE(log.Contains("Saving config to cache"));
    EXPECT_TRUE(updated.empty());
    EXPECT_FALSE(std::filesystem::exists(CacheDir() / "gameplay.json"));
}

// Every way a download can go wrong must leave three things as they were: the record in memory,
// the cache file and the silence of the update event.
TEST_F(LegacyConfigManagerTest, FailedOrMalformedDownloadKeepsThePreviousRecordAndCache) {
    struct Case {
        std::string name;
        LocalHttpServer::Response response;
        std::string expectedLog;  // empty: nothing logged about it
    };
    // The cases go from failed requests, through bodies that do not parse, to JSON that parses but
    // fails the checks. The padded body holds 2 << 20 = 2097152 spaces, twice the 1048576 limit,
    // while its inputType of 1 is in range, so size alone is the ground for refusing it.
    const std::vector<Case> cases = {
        {"server error", {500, "oops"}, "could not be downloaded from " + server.BaseUrl()},
        {"missing file", {404, ""}, "gameplay could not be downloaded"},
        {"hanging server", {.hang = true}, "gameplay could not be downloaded"},
        {"not JSON", {200, "<html>"}, "Can't deserialize config \"<html>\"\r\n: "},
        {"wrong kind",
         {200, R"({"inputType":"fast"})"},
         "Can't deserialize config \"{\\\"inputType\\\":\\\"fast\\\"}\"\r\n: "},
        {"not an object", {200, "[1,2]"}, "Can't deserialize config \"[1,2]\""},
        // Any object reads as any record: only one that is this configuration may replace it.
        {"another configuration",
         {200, R"({"a":")" + std::string(5000, 'x') + R"("})"},
         "gameplay is refused (it has none of this configuration's members)"},
        {"input kind out of range", {200, R"({"inputType":99})"}, "\"inputType\" is 99, outside 1 to 3"},
        {"negative delay",
         {200, R"({"inputType":1,"delayShowHelp":-5})"},
         "\"delayShowHelp\" is -5, outside 0 to 3600"},
        {"body past the cap",
         {200, R"({"inputType":1,"pad":")" + std::string(2 << 20, ' ') + R"("})"},
         "Response body larger than 1048576 bytes"},
        {"compressed body past the cap",
         {.body = ReadFile(std::filesystem::path(KESTRUM_SOURCE_DIR) / "tests/services/config/GzipBodyOf2MB.json.gz"),
          .headers = {{"Content-Encoding", "gzip"}}},
         "Response body larger than 1048576 bytes"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cache is wiped and written anew so that no case can see what an earlier one left
        // behind.
        std::filesystem::remove_all(CacheDir());
        Cache("gameplay", R"({"inputType":2,"delayShowHelp":4})", Application::version());
        const std::string cachedBefore = ReadFile(CacheDir() / "gameplay.json");
        auto& m = Make();
        server.Serve(ServerPath("gameplay"), c.response);
        // Puts the cached record in memory before the update, as the check below compares pointers
        // with it.
        auto before = m.GetConfig<GamePlayConfig>("gameplay");
        LogCapture log;
        manager->UpdateConfigsFromServer();
        ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(
            *engine, [&] { return !manager->isUpdating(); }, 10.0));
        EXPECT_TRUE(updated.empty());
        // Compares the shared pointers, not the values: the manager must still hand out the very
        // same object.
        EXPECT_EQ(m.GetConfig<GamePlayConfig>("gameplay"), before);
        EXPECT_EQ(ReadFile(CacheDir() / "gameplay.json"), cachedBefore);
        EXPECT_FALSE(log.Contains("Saving config to cache"));
        EXPECT_TRUE(log.Contains(c.expectedLog)) << c.expectedLog;
        // A rejected body reaches the log as an escaped piece of at most 200 characters.
        for (const auto& entry : log.Entries()) {
            // The bound leaves room for the text around the quoted piece and for escapes, where
            // one quote mark becomes two characters. Without shortening, the 5000-character body
            // would break it.
            EXPECT_LT(entry.message.size(), 600u);
            EXPECT_EQ(entry.message.find('\0'), std::string::npos);
        }
    }
}

// The cached copy says 2 and the shipped copy says 1, so the delay that comes back tells which of
// them was used. The mark is compared without trimming: the right version followed by a line break
// is already a mismatch.
TEST_F(LegacyConfigManagerTest, VersionMarkMustMatchExactly) {
    Embed("gameplay", R"({"delayShowHelp":1})");
    struct Case {
        std::string mark;
        int expectedDelay;
    };
    const std::vector<Case> cases = {
        {Application::version(), 2},
        {Application::version() + "\n", 1},
        {"0.9.0", 1},
        {"", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.mark);
        Cache("gameplay", R"({"delayShowHelp":2})", c.mark);
        // A new manager for each case, because one that has loaded the record would go on
        // returning it whatever the mark says.
        auto& m = Make(false);
        EXPECT_EQ(m.GetConfig<GamePlayConfig>("gameplay")->DelayShowHelp, c.expectedDelay);
    }
    // The cached JSON from the last case is still there, so this covers a cache file with no mark
    // at all.
    std::filesystem::remove(CacheDir() / "gameplay-meta.json");
    EXPECT_EQ(Make(false).GetConfig<GamePlayConfig>("gameplay")->DelayShowHelp, 1);
}

TEST_F(LegacyConfigManagerTest, CorruptedCacheFallsBackToEmbeddedAndStays) {
    Embed("gameplay", R"({"delayShowHelp":1})");
    // Decodes to an opening brace, a quote mark and a control character, which is an unfinished
    // JSON text. The mark written next matches the version, so the cache is really tried before
    // the shipped copy is used.
    WriteFile(CacheDir() / "gameplay.json", "123 34 1 ");
    WriteFile(CacheDir() / "gameplay-meta.json", Application::version());
    LogCapture log;
    EXPECT_EQ(Make(false).GetConfig<GamePlayConfig>("gameplay")->DelayShowHelp, 1);
    EXPECT_TRUE(log.Contains("Can't deserialize config", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Config gameplay was loaded from embedded"));
    // Loading does not repair or delete the broken file; it stays byte for byte as it was.
    EXPECT_EQ(ReadFile(CacheDir() / "gameplay.json"), "123 34 1 ");
}

// A request with a type that does not belong to the name, or with an unknown name, still returns a
// usable object, never null. It must also not take the place of the proper record, which the last
// check loads.
TEST_F(LegacyConfigManagerTest, WrongTypeOrUnknownNameYieldsDefaultsAndIsNotStored) {
    Embed("gameplay", R"({"delayShowHelp":1})");
    auto& m = Make(false);
    LogCapture log;
    auto ads = m.GetConfig<AdvertisementConfig>("gameplay");
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(log.Contains("Can't resolve config type for gameplay", LogLevel::Error));
    EXPECT_FLOAT_EQ(ads->InterstitialsDefaultInterval, 30.0f);
    EXPECT_TRUE(ads->BannerEnabled);
    EXPECT_EQ(ads->BannerSize, BannerSize::ThinBanner);
    EXPECT_FLOAT_EQ(ads->LobbyButtonDelay, 3.0f);
    EXPECT_TRUE(ads->SaveLastShowTimeOnInterstitialsOnly);
    EXPECT_TRUE(ads->EnableMRecBannerTopOnComplete);
    EXPECT_TRUE(ads->InterstitialsPoints.empty());

    // Both pointers are kept alive at once, so two different addresses prove two objects; a freed
    // one could have had its address reused.
    auto unknown1 = m.GetConfig<GamePlayConfig>("no_such_config");
    auto unknown2 = m.GetConfig<GamePlayConfig>("no_such_config");
    EXPECT_NE(unknown1, unknown2);  // a fresh default each time: nothing was stored
    EXPECT_EQ(log.Count("Can't resolve config type for no_such_config"), 2);
    // The right type still loads as usual afterwards.
    EXPECT_EQ(m.GetConfig<GamePlayConfig>("gameplay")->DelayShowHelp, 1);
}

TEST_F(LegacyConfigManagerTest, NothingToLoadYieldsDefaultsAndRetriesEveryCall) {
    auto& m = Make(false);
    LogCapture log;
    auto config = m.GetConfig<GamePlayConfig>("gameplay");
    // The default input type is 0, outside the 1 to 3 that a download may carry, so a record that
    // was never read can be told from one that was.
    EXPECT_EQ(static_cast<int>(config->InputType), 0);
    EXPECT_FALSE(config->EnableAutoHelp);
    EXPECT_EQ(config->DelayShowHelp, 0);
    EXPECT_EQ(config->NextDelayShowHelp, 0);
    m.GetConfig<GamePlayConfig>("gameplay");
    // Two calls give two of each message: a failed load is not remembered, and every call looks
    // for the file again.
    EXPECT_EQ(log.Count("Missing embedded config gameplay"), 2);
    EXPECT_EQ(log.Count("Error on loading config: gameplay"), 2);
    // Once a copy appears it is picked up.
    Embed("gameplay", R"({"delayShowHelp":3})");
    EXPECT_EQ(m.GetConfig<GamePlayConfig>("gameplay")->DelayShowHelp, 3);
}

// A second call during a running update starts the sequence over. The request counts show where
// each run got to, and the event list shows that the abandoned one announced nothing.
TEST_F(LegacyConfigManagerTest, RestartWhileRunningAbandonsTheFirstUpdate) {
    // The delay keeps the first request open long enough for the second call to arrive in the
    // middle of it, yet stays below the one-second timeout so that the repeated request can
    // succeed.
    server.Serve(ServerPath("newbee_marathon"), LocalHttpServer::Response{.body = R"({"m":{}})", .delaySeconds = 0.3});
    server.Serve(ServerPath("gameplay"), 200, R"({"delayShowHelp":8})");
    auto& m = Make();
    m.UpdateConfigsFromServer();
    EXPECT_TRUE(m.isUpdating());
    // Waits until the server has seen the first request. Restarting earlier could cancel it before
    // it was sent, and the count of 2 below would not be reached.
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(
        *engine, [&] { return server.RequestCount(ServerPath("newbee_marathon")) == 1; }));
    m.UpdateConfigsFromServer();  // the first request is abandoned; this one starts from "newbee_marathon"
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return !m.isUpdating(); }));
    // A few more steps give the abandoned run the chance to send or announce something if it were
    // still alive; the counts would then be too high.
    Step(3);
    EXPECT_EQ(server.RequestCount(ServerPath("newbee_marathon")), 2);
    EXPECT_EQ(server.RequestCount(ServerPath("advertisement")), 1);
    EXPECT_EQ(server.RequestCount(ServerPath("gameplay")), 1);
    EXPECT_EQ(updated, (std::vector<std::string>{"newbee_marathon", "gameplay"}));
}

TEST_F(LegacyConfigManagerTest, FailedCacheWriteEndsTheUpdateWithoutReplacingTheRecord) {
    Embed("newbee_marathon", R"({"m":{}})");
    server.Serve(ServerPath("newbee_marathon"), 200, R"({"m":{"1":{"id":1,"a":true}}})");
    server.Serve(ServerPath("gameplay"), 200, R"({"delayShowHelp":8})");
    // A plain file takes the path of the cache folder, so creating the folder must fail.
    WriteFile(CacheDir(), "a file where the folder should be");
    auto& m = Make();
    LogCapture log;
    ASSERT_TRUE(RunUpdate());
    EXPECT_TRUE(updated.empty());
    // The download held marathon 1 and the shipped copy none. An empty map shows that the record
    // is replaced only after the cache has been written.
    EXPECT_TRUE(
        m.GetConfig<Kestrum::Features::Marathon::DailyMarathonConfig>("newbee_marathon")->_mararthonsSettings.empty());
    // The marathon configuration comes first in the order, so no request for gameplay means that
    // the failed write ended the whole update, not just this one entry.
    EXPECT_EQ(server.RequestCount(ServerPath("gameplay")), 0);
    EXPECT_TRUE(log.Contains("[LegacyConfigManager] Can't create the cache directory", LogLevel::Error));
}

TEST_F(LegacyConfigManagerTest, OverrideUsesItsFileForShippedCopyAndServerButCacheKeepsTheName) {
    Embed("gameplay", R"({"delayShowHelp":1})");
    Embed("gameplay_b", R"({"delayShowHelp":2})");
    server.Serve(ServerPath("gameplay_b"), 200, R"({"delayShowHelp":5})");
    auto& m = Make();
    // Loads the record before the override, so the 2 read afterwards shows that the override also
    // drops what was already in memory.
    EXPECT_EQ(m.GetConfig<GamePlayConfig>("gameplay")->DelayShowHelp, 1);
    m.OverrideConfig("gameplay", "gameplay_b");
    EXPECT_EQ(m.GetConfig<GamePlayConfig>("gameplay")->DelayShowHelp, 2);
    // The caller still asks by configuration name; only the file part of the address changes.
    EXPECT_EQ(m.ServerFileUrl("gameplay"), server.BaseUrl() + ServerPath("gameplay_b").substr(1));
    ASSERT_TRUE(RunUpdate());
    EXPECT_EQ(m.GetConfig<GamePlayConfig>("gameplay")->DelayShowHelp, 5);
    EXPECT_TRUE(std::filesystem::exists(CacheDir() / "gameplay.json"));
    EXPECT_FALSE(std::filesystem::exists(CacheDir() / "gameplay_b.json"));

    LogCapture log;
    // File names become part of a path and a URL, so separators, a leading dot, a query mark and
    // an empty name are refused. Each refusal is logged and the last accepted override,
    // gameplay_b, stays in force.
    for (const char* unsafe : {"../../secrets", "a/b", ".hidden", "x?y=1", ""}) m.OverrideConfig("gameplay", unsafe);
    EXPECT_EQ(log.Count("[LegacyConfigManager] Config file name refused for gameplay"), 5);
    EXPECT_EQ(m.ServerFileUrl("gameplay"), server.BaseUrl() + ServerPath("gameplay_b").substr(1));
}

TEST_F(LegacyConfigManagerTest, WithoutServerNothingIsRequested) {
    auto& m = Make(false);
    LogCapture log;
    m.UpdateConfigsFromServer();
    // Checked without stepping the engine: with no address set, the call returns without having
    // started an update.
    EXPECT_FALSE(m.isUpdating());
    EXPECT_TRUE(log.Contains("[LegacyConfigManager] No configuration server is set"));
    EXPECT_EQ(m.ServerFileUrl("gameplay"), "");
    EXPECT_TRUE(server.Requests().empty());
}

// The manager is destroyed while its request is open. The server never answers, so the routine has
// to end through the abort, without touching the manager that is gone.
TEST_F(LegacyConfigManagerTest, DestroyedManagerLeavesItsRoutineHarmlessly) {
    server.Serve(ServerPath("newbee_marathon"), LocalHttpServer::Response{.hang = true});
    Make().UpdateConfigsFromServer();
    // One step lets the routine start before the manager is taken away.
    Step();
    manager.reset();
    Step(5);  // the routine wakes to an aborted request and ends
    EXPECT_EQ(world().RunningRoutineCount(), 0u);
}

TEST(ConfigDownloadCheckTest, EveryConfigurationChecksItsShapeAndRangesAndTheShippedCopiesPass) {
    using Kestrum::Features::Marathon::DailyMarathonConfig;
    using Kestrum::Infrastructure::Serialization::Json;
    // The record argument only supplies the type to parse into; its value is not used. The check
    // gets the raw JSON as well, because a record filled with defaults cannot show which members
    // were present. A result that tests false means no problem was found.
    auto problem = [](const std::string& text, auto record) {
        const Json json = Json::parse(text);
        return CheckDownload(json, json.get<decltype(record)>());
    };
    // The shipped files are what a good download looks like.
    const auto shipped = std::filesystem::path(KESTRUM_SOURCE_DIR) / "tools/configs";
    EXPECT_FALSE(problem(ReadFile(shipped / "gameplay.json"), GamePlayConfig{}));
    EXPECT_FALSE(problem(ReadFile(shipped / "advertisement.json"), AdvertisementConfig{}));
    EXPECT_FALSE(problem(ReadFile(shipped / "newbee_marathon.json"), DailyMarathonConfig{}));

    EXPECT_EQ(problem(R"({"bannerEnabled":true,"interstitialsDefaultInterval":-1})", AdvertisementConfig{}),
              "\"interstitialsDefaultInterval\" is -1, outside 0 to 86400");
    // Limits apply inside maps too, and the message names the entry by its key: 1e9 under "3" is
    // reported as the member followed by .3.
    EXPECT_EQ(problem(R"({"interstitialsIntervalsOnCompletedModels":{"3":1e9}})", AdvertisementConfig{}),
              "\"interstitialsIntervalsOnCompletedModels.3\" is 1000000000.0, outside 0 to 86400");
    EXPECT_EQ(problem(R"({"inputType":2})", AdvertisementConfig{}), "it has none of this configuration's members");
    // 2147483647 still fits a signed 32-bit integer, so parsing accepts it and only the range
    // check can refuse it. The message names the marathon and the day by their keys in the nested
    // maps.
    EXPECT_EQ(
        problem(R"({"m":{"1":{"r":{"0":{"r":{"id":10001,"parameters":[{"type":"Amount","value":2147483647}]}}}}}})",
                DailyMarathonConfig{}),
        "marathon 1, day 0: the reward amount 2147483647 is outside 0 to 100000000");
    EXPECT_EQ(problem(R"({"m":{"2":{"s":{"it":-60}}}})", DailyMarathonConfig{}),
              "marathon 2: the claim interval -60 is outside 0 to 31 days");
    EXPECT_EQ(problem(R"({"gameplay":{}})", DailyMarathonConfig{}), "it has none of this configuration's members");
}

// Enum values may be given as a name in any case, as a number, or as a number in quotes: here 1
// reads as StageCompleted and "3" as ExitToLobbyOnComplete.
TEST(AdvertisementConfigTest, ReadsPlacementsAndBannerSizeByNameOrNumber) {
    Kestrum::Infrastructure::Serialization::JsonAdapter converter;
    auto config = converter.Deserialize<AdvertisementConfig>(
        R"({"interstitialsPoints":["StartBuilding",1,"exittolobbyinprogress","3"],"bannerSize":5,
            "interstitialsIntervalsOnCompletedModels":{"0":60,"4":20.5},"lobbyButtonDelay":0})");
    EXPECT_EQ(config.InterstitialsPoints,
              (std::vector<AdsPlacementType>{AdsPlacementType::StartBuilding, AdsPlacementType::StageCompleted,
                                             AdsPlacementType::ExitToLobbyInProgress,
                                             AdsPlacementType::ExitToLobbyOnComplete}));
    EXPECT_EQ(config.BannerSize, BannerSize::MediumRectangle);
    EXPECT_EQ(config.InterstitialsIntervalsOnCompletedModels.at(4), 20.5f);
    // An explicit 0 is kept and not taken for a missing member, which would have given the default
    // of 3.
    EXPECT_EQ(config.LobbyButtonDelay, 0.0f);
    EXPECT_FLOAT_EQ(config.InterstitialsDefaultInterval, 30.0f);  // missing members keep defaults
    EXPECT_EQ(converter.Deserialize<AdvertisementConfig>(R"({"bannerSize":"AdaptiveBanner"})").BannerSize,
              BannerSize::AdaptiveBanner);

    // Unknown names, numbers that match no enum value, a map key that is not a number and text in
    // place of a bool all throw, instead of falling back to a default without notice.
    for (const char* broken : {R"({"bannerSize":"Huge"})", R"({"bannerSize":0})",
                               R"({"interstitialsPoints":["Later"]})", R"({"interstitialsPoints":[9]})",
                               R"({"interstitialsIntervalsOnCompletedModels":{"x":1}})", R"({"bannerEnabled":"yes"})"})
        EXPECT_ANY_THROW(converter.Deserialize<AdvertisementConfig>(broken)) << broken;
}

// Does not use the fixture, so the content folder is the one already set and not a temporary one.
// The scheduler may be null because this test only loads and starts no update.
TEST(ShippedConfigsTest, EveryShippedConfigurationReadsFromTheContentFolder) {
    // No data directory: nothing is cached, everything comes from the shipped copies.
    LegacyConfigManager manager(std::make_shared<Kestrum::Infrastructure::Serialization::JsonAdapter>(), nullptr,
                                ConfigServerSettings{});
    LogCapture log;
    auto gameplay = manager.GetConfig<GamePlayConfig>("gameplay");
    auto ads = manager.GetConfig<AdvertisementConfig>("advertisement");
    auto marathon = manager.GetConfig<Kestrum::Features::Marathon::DailyMarathonConfig>("newbee_marathon");
    EXPECT_EQ(log.Count("was loaded from embedded"), 3);
    EXPECT_FALSE(log.Contains("Error on loading config"));
    // The default record has 0 here, so any other value shows that the file's content was read.
    EXPECT_NE(static_cast<int>(gameplay->InputType), 0);
    EXPECT_FALSE(ads->InterstitialsPoints.empty());
    // Stops the test if marathon 1 is missing, since at(1) on the next line would throw.
    ASSERT_EQ(marathon->_mararthonsSettings.count(1), 1u);
    EXPECT_EQ(marathon->_mararthonsSettings.at(1)._dailyMarathonDaysSettingsMap.size(), 7u);
}
