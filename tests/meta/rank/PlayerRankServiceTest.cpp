// The player's rank over the real encrypted store: rank-ups on a ladder and their analytics, the
// last rank's counter, remote level settings served by a local server over the authored ladder,
// and the fallbacks for a remote value or a stored record that can't be used as it stands.
#include <memory>
#include <string>
#include <vector>

#include "application/time/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "meta/rank/PlayerRankConfig.h"
#include "meta/rank/PlayerRankService.h"
#include "services/remoteconfig/RemoteConfigService.h"
#include "support/GameServicesFixture.h"
#include "support/LocalHttpServer.h"
#include "support/NetWait.h"

using namespace Kestrum;
using namespace Kestrum::Features::PlayerRank;
using Engine::LogCapture;
using Engine::LogLevel;
using nlohmann::json;

namespace {

// Drives PlayerRankService with completed sets, remote level settings and stored records, over
// ladders built from plain lists of requirements. A test first settles the remote values, then
// makes the service, which reads them and the stored record as it is built; from there each
// completed set moves the counters, the rank and the state shown to the player. Storage outlives
// the service, so making a second one within a test acts as a restart.
std::vector<RankData> Ladder(const std::vector<int>& required) {
    std::vector<RankData> ranks;
    // The name key and the rank index count from 0 but the icon from 1: the first entry is rank_0
    // with the icon Rank01.
    for (std::size_t i = 0; i < required.size(); ++i)
        ranks.push_back({"rank_" + std::to_string(i),
                         "Textures/RankIcons/Rank0" + std::to_string(i + 1),
                         {static_cast<std::int32_t>(i), required[i]}});
    return ranks;
}

// Reads the ladder the service works with, after remote levels have been applied, not the one that
// was passed in.
std::vector<int> Requirements(const PlayerRankService& service) {
    std::vector<int> required;
    for (const auto& rank : service.Ladder()) required.push_back(rank.LevelConfig.SetsRequired);
    return required;
}

class PlayerRankServiceTest : public Tests::GameServicesFixture {
protected:
    void TearDown() override {
        // The rank service was given a plain pointer to the remote one, so it goes first.
        rank.reset();
        remote.reset();
        GameServicesFixture::TearDown();
    }

    /// The remote values as the start sequence fetches them, from the test's server when `served` is given.
    void ServeRemote(const std::optional<json>& served) {
        // Made once per test; a test that serves several values builds each new remote service on
        // the same scheduler.
        if (!scheduler)
            scheduler = Engine::GameObject::Create("Scheduler")->AddComponent<Infrastructure::Time::Scheduler>();
        Meta::RemoteConfig::RemoteConfigSettings settings;
        // With nothing to serve, the address stays unset and the service is left with the shipped
        // default.
        if (served) {
            server.Serve("/remote", 200, json{{PlayerRankConfig::RemoteKey, *served}}.dump());
            settings.address = server.BaseUrl() + "remote";
        }
        settings.request.timeoutSeconds = 1.0f;
        // This frees the service an earlier rank may still point to, so Make has to be called
        // again before rank is used.
        remote = std::make_unique<Meta::RemoteConfig::RemoteConfigService>(scheduler, settings);
        auto task = remote->InitAsync();
        // The answer comes over a real local connection, so frames are stepped against real time
        // and not by a fixed count.
        ASSERT_TRUE(Tests::StepUntilRealtime(*engine, [&] { return task.IsCompleted(); }));
    }

    PlayerRankService& Make(const std::vector<int>& required) {
        // The old service is gone before the new one reads the same storage, as at a restart.
        rank.reset();
        rank = std::make_unique<PlayerRankService>(*plainConverter, *storage, Ladder(required), remote.get(),
                                                   analytics.get());
        return *rank;
    }

    // When nothing is stored, the default text parses to a JSON null, so a comparison with a
    // record fails cleanly instead of throwing.
    json Stored() const {
        return json::parse(storage->GetStringOrDefault(PlayerRankService::PlayerRangStorageKey, "null"));
    }
    // Writes the text as it is, past the service, so that damaged records can be stored too.
    void Store(const std::string& text) { storage->SetString(PlayerRankService::PlayerRangStorageKey, text); }

    Tests::LocalHttpServer server;
    Infrastructure::Time::Scheduler* scheduler = nullptr;
    std::unique_ptr<Meta::RemoteConfig::RemoteConfigService> remote;
    std::unique_ptr<PlayerRankService> rank;
};

TEST_F(PlayerRankServiceTest, ThreeSetsOnALadderOfThreeAndFiveRankUpOnceAndTheRestartShowsNoCelebration) {
    ServeRemote(std::nullopt);  // the shipped default: the feature on, the authored levels
    auto& service = Make({3, 5});
    ASSERT_TRUE(service.IsEnabled());
    EXPECT_EQ(service.DataUI().State, PlayerRankStateUI::Default);

    service.AddCompletedSet();
    service.AddCompletedSet();
    // Two sets of the three required: progress is shown, but the rank stays.
    EXPECT_EQ(service.DataUI().State, PlayerRankStateUI::ProgressOnly);
    EXPECT_EQ(service.DataUI().StorageData->SetsCollectedForCurrentRank, 2);
    EXPECT_EQ(analytics->Count("Rank_Level_Up"), 0);

    service.AddCompletedSet();
    const PlayerRankDataUI& ui = service.DataUI();
    EXPECT_EQ(ui.State, PlayerRankStateUI::RankUp);
    // The celebration shows the step just made: the rank left as current and the rank reached as
    // next, although CurrentRankIndex has already moved to 1.
    EXPECT_EQ(ui.CurrentRankData.localizationRankNameKey, "rank_0");
    EXPECT_EQ(ui.NextRankData.localizationRankNameKey, "rank_1");
    EXPECT_EQ(service.CurrentRankIndex(), 1);
    // The third set meets the requirement of 3, so the counter starts again at 0 while the total
    // keeps all 3.
    EXPECT_EQ(Stored(), json::parse(R"({"CurrentRankIndex":1,"SetsCollectedForCurrentRank":0,"TotalSets":3})"));
    ASSERT_EQ(analytics->Count("Rank_Level_Up"), 1);
    // The event names the rank reached, not the one left.
    EXPECT_EQ(std::get<std::string>(analytics->events.back().second.at("Rank_id")), "rank_1");

    // Ends the celebration, after which the rank reached is shown as the current one.
    service.ResetDataUI();
    EXPECT_EQ(service.DataUI().State, PlayerRankStateUI::Default);
    EXPECT_EQ(service.DataUI().CurrentRankData.localizationRankNameKey, "rank_1");

    // A restart keeps the rank; the celebration not seen is not shown again.
    auto& again = Make({3, 5});
    EXPECT_EQ(again.CurrentRankIndex(), 1);
    EXPECT_EQ(again.DataUI().State, PlayerRankStateUI::Default);
    EXPECT_EQ(again.DataUI().StorageData->TotalSets, 3);
}

TEST_F(PlayerRankServiceTest, OnTheLastRankTheCounterStopsAtItsRequirementAndNoRankUpFollows) {
    ServeRemote(std::nullopt);
    auto& service = Make({3, 5});
    // Three sets reach the last rank and five more fill it exactly, with no further rank to move
    // to.
    for (int i = 0; i < 3 + 5; ++i) service.AddCompletedSet();
    EXPECT_EQ(service.DataUI().StorageData->SetsCollectedForCurrentRank, 5);
    service.AddCompletedSet();  // the sixth on the last rank
    EXPECT_EQ(service.CurrentRankIndex(), 1);
    EXPECT_EQ(service.DataUI().State, PlayerRankStateUI::ProgressOnly);
    // Only the counter is held at 5; the total goes on to 3 + 5 + 1 = 9.
    EXPECT_EQ(Stored(), json::parse(R"({"CurrentRankIndex":1,"SetsCollectedForCurrentRank":5,"TotalSets":9})"));
    EXPECT_EQ(analytics->Count("Rank_Level_Up"), 1);
}

TEST_F(PlayerRankServiceTest, RemoteLevelSettingsReplaceTheMatchingAuthoredRanksOnlyWhenSwitchedOn) {
    struct Case {
        const char* name;
        json served;
        std::vector<int> authored;
        std::vector<int> effective;
        bool enabled;
    };
    // Index 1 is the second rank, so in a ladder of {3, 5, 7} only the 5 becomes 10.
    const json level1 = json::array({{{"RankIndex", 1}, {"SetsRequired", 10}}});
    // IsConfigEnabled decides whether the levels apply and IsFeatureEnabled whether ranks work at
    // all; with the feature off, the levels are not applied either. A level asking for 0 sets is
    // refused alone, and its neighbour still applies. The case with the feature off must stay
    // last, because the checks after the loop use the service it leaves behind.
    const std::vector<Case> cases{
        {"one level replaced",
         {{"ConfigName", "ten"}, {"IsConfigEnabled", true}, {"IsFeatureEnabled", true}, {"LevelConfigs", level1}},
         {3, 5, 7},
         {3, 10, 7},
         true},
        {"levels switched off",
         {{"IsConfigEnabled", false}, {"IsFeatureEnabled", true}, {"LevelConfigs", level1}},
         {3, 5, 7},
         {3, 5, 7},
         true},
        {"an empty list",
         {{"IsConfigEnabled", true}, {"IsFeatureEnabled", true}, {"LevelConfigs", json::array()}},
         {3, 5},
         {3, 5},
         true},
        {"fewer than one set is refused",
         {{"IsConfigEnabled", true},
          {"IsFeatureEnabled", true},
          {"LevelConfigs",
           json::array({{{"RankIndex", 0}, {"SetsRequired", 0}}, {{"RankIndex", 1}, {"SetsRequired", 2}}})}},
         {3, 5},
         {3, 2},
         true},
        {"the feature off",
         {{"IsConfigEnabled", true}, {"IsFeatureEnabled", false}, {"LevelConfigs", level1}},
         {3, 5},
         {3, 5},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeRemote(c.served);
        // Makes sure the served value really arrived. Otherwise the cases that expect the authored
        // ladder would pass on the shipped default.
        ASSERT_EQ(remote->GetConfigValue(PlayerRankConfig::RemoteKey).Source, Meta::RemoteConfig::ValueSource::Remote);
        auto& service = Make(c.authored);
        EXPECT_EQ(Requirements(service), c.effective);
        EXPECT_EQ(service.IsEnabled(), c.enabled);
    }
    // Switched off, completions are not counted at all.
    rank->AddCompletedSet();
    EXPECT_EQ(rank->DataUI().StorageData->TotalSets, 0);
    // The empty default comes back, so neither this completion nor any service made in the loop
    // has written a record.
    EXPECT_EQ(storage->GetStringOrDefault(PlayerRankService::PlayerRangStorageKey, ""), "");
}

TEST_F(PlayerRankServiceTest, ReplacedLevelsOrderTheLadderByRankIndexKeepingTheAuthoredOrderOfEqualOnes) {
    ServeRemote(json{{"IsConfigEnabled", true},
                     {"IsFeatureEnabled", true},
                     {"LevelConfigs", json::array({{{"RankIndex", 0}, {"SetsRequired", 4}}})}});
    // The indexes stand out of order as 2, 0, 1, 1. Since b1 and b2 share index 1, only an
    // ordering that keeps equals in place leaves b1 ahead of b2.
    std::vector<RankData> authored{{"c", "", {2, 1}}, {"a", "", {0, 1}}, {"b1", "", {1, 1}}, {"b2", "", {1, 1}}};
    // Built directly, because Make numbers its ranks in order and could not give two of them the
    // same index.
    PlayerRankService service(*plainConverter, *storage, authored, remote.get(), analytics.get());
    std::vector<std::string> order;
    for (const auto& r : service.Ladder()) order.push_back(r.localizationRankNameKey);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b1", "b2", "c"}));
    // The first rank is now a, with index 0, whose requirement went from 1 to 4.
    EXPECT_EQ(service.Ladder().front().LevelConfig.SetsRequired, 4);
}

TEST_F(PlayerRankServiceTest, AnUnreadableRankValueFallsBackToTheShippedDefault) {
    // Both values are valid JSON with a field of the wrong type: text for a flag, and a number for
    // the list of levels.
    for (const json& served : {json{{"IsFeatureEnabled", "yes"}}, json{{"LevelConfigs", 3}}}) {
        SCOPED_TRACE(served.dump());
        // A new capture for each value, so the error of the first cannot satisfy the check for the
        // second.
        LogCapture log;
        ServeRemote(served);
        auto& service = Make({3, 5});
        EXPECT_TRUE(log.Contains("is not a rank configuration", LogLevel::Error));
        EXPECT_TRUE(service.IsEnabled());  // as shipped
        EXPECT_EQ(Requirements(service), (std::vector<int>{3, 5}));
    }
    // The start sequence's check keeps such a value out of the remote values altogether.
    EXPECT_FALSE(PlayerRankConfig::Parse(R"({"IsConfigEnabled": 1})", "test").has_value());
    // A value that parses as JSON but is not an object is refused as well.
    EXPECT_FALSE(PlayerRankConfig::Parse("[true]", "test").has_value());
    // Fields may be absent, so an empty object still counts as a configuration.
    EXPECT_TRUE(PlayerRankConfig::Parse("{}", "test").has_value());
}

TEST_F(PlayerRankServiceTest, AStoredRankThatDoesNotFitTheLadderIsReadBackIntoItWithoutARankUp) {
    ServeRemote(std::nullopt);
    struct Case {
        const char* stored;
        int index;
        int sets;
        int total;
        const char* line;
    };
    // The ladder {3, 5} has the indexes 0 and 1, so 7 is read as 1 and -4 as 0, and a negative
    // counter becomes 0. A field that is not a 32-bit integer falls back to 0 by itself while the
    // others are kept: 1e12 loses the index but not the total of 4. Text that is no JSON at all
    // gives a record of zeros, and that case must stay last for the check after the loop.
    const std::vector<Case> cases{
        {R"({"CurrentRankIndex":7,"SetsCollectedForCurrentRank":2,"TotalSets":40})", 1, 2, 40, "outside the ladder"},
        {R"({"CurrentRankIndex":-4,"SetsCollectedForCurrentRank":1,"TotalSets":1})", 0, 1, 1, "outside the ladder"},
        {R"({"CurrentRankIndex":1,"SetsCollectedForCurrentRank":-9,"TotalSets":6})", 1, 0, 6, "are negative"},
        {R"({"CurrentRankIndex":1,"SetsCollectedForCurrentRank":"lots","TotalSets":4})", 1, 0, 4,
         "SetsCollectedForCurrentRank is not a 32-bit integer"},
        {R"({"CurrentRankIndex":1e12,"TotalSets":4})", 0, 0, 4, "CurrentRankIndex is not a 32-bit integer"},
        {"not a record", 0, 0, 0, "while reading the stored record PlayerRangStorage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Has to come before Make, since the record is read while the service is built.
        Store(c.stored);
        LogCapture log;
        auto& service = Make({3, 5});
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(service.CurrentRankIndex(), c.index);
        EXPECT_EQ(service.DataUI().StorageData->SetsCollectedForCurrentRank, c.sets);
        EXPECT_EQ(service.DataUI().StorageData->TotalSets, c.total);
        EXPECT_EQ(service.DataUI().State, PlayerRankStateUI::Default);
        EXPECT_EQ(analytics->Count("Rank_Level_Up"), 0) << "a rank beyond the ladder is the last one, not a rank-up";
    }
    // The next completion writes the record back in shape.
    rank->AddCompletedSet();
    // Follows from the last case, whose unreadable text was read as zeros: one completed set makes
    // both counters 1.
    EXPECT_EQ(Stored(), json::parse(R"({"CurrentRankIndex":0,"SetsCollectedForCurrentRank":1,"TotalSets":1})"));
}

TEST_F(PlayerRankServiceTest, ALoweredRequirementRanksUpAtStartReportedButNotCelebrated) {
    ServeRemote(std::nullopt);
    // Four sets collected on the first rank, more than the 3 that the ladder below asks for.
    Store(R"({"CurrentRankIndex":0,"SetsCollectedForCurrentRank":4,"TotalSets":4})");
    // Building the service is enough to rank up, as 4 >= 3; no set is completed in this test.
    auto& service = Make({3, 5});
    EXPECT_EQ(service.CurrentRankIndex(), 1);
    EXPECT_EQ(service.DataUI().State, PlayerRankStateUI::Default);
    // The surplus is not carried over: 4 - 3 would leave 1, yet the new rank starts at 0.
    EXPECT_EQ(service.DataUI().StorageData->SetsCollectedForCurrentRank, 0);
    // The analytics event is sent although the state above stays Default.
    EXPECT_EQ(analytics->Count("Rank_Level_Up"), 1);
    // The new rank is written back at once, without waiting for the next completed set.
    EXPECT_EQ(Stored()["CurrentRankIndex"], 1);
}

}  // namespace
