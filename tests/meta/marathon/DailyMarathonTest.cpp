// The daily marathon: the claim rhythm (free, then one video, then the interval), returning after
// days away, the alternative reward for an owned model, the remaining-time text, the end of the
// ladder and a device clock set back, all over the real store and items.
#include <fstream>
#include <sstream>

#include "application/localization/LocalizationManager.h"
#include "engine/core/Log.h"
#include "meta/marathon/DailyMarathonManager.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ProgressParameter.h"
#include "support/GameServicesFixture.h"
#include "support/SettableClock.h"

using namespace Kestrum;
using namespace Kestrum::Features::Marathon;
using Infrastructure::Items::AmountParameter;
using Infrastructure::Items::ItemParameters;
using Infrastructure::Items::ItemParameterType;
using nlohmann::json;

namespace {

// Drives a DailyMarathonManager over the fixture's storage and items while a replaceable clock
// stands in for real time. A test builds its configuration as JSON, Start() parses it and makes
// the manager, and the test then alternates ClaimReward with clock moves and checks the item
// counts, the availability flags and the JSON under "marathon_storage". Storage, items and clock
// outlive the manager within a test, so a second Start() plays a restart over the same saved
// progress. Start() destroys the previous manager, which is why the tests take the marathon
// reference anew from each call they go on with.
constexpr std::int64_t Day = 86400;

// The extra pair of braces makes "parameters" an array holding one object. With one pair fewer
// nlohmann would build a plain object from the two pairs.
json Amount(int id, int value) { return {{"id", id}, {"parameters", {{{"type", "Amount"}, {"value", value}}}}}; }
json Icon(int id) { return {{"label", ""}, {"asset", "ItemsIcons/" + std::to_string(id)}}; }

/// Seven days a day apart; day 2 is the teddy bear model, 300 coins for a player who owns it.
json SevenDays(bool active = true) {
    json days = json::object();
    // Coins grow by 100 a day, from 100 on day 0 to 700 on day 6; days 1 and 2 are then replaced.
    for (int day = 0; day < 7; ++day)
        days[std::to_string(day)] = {{"r", Amount(10001, 100 * (day + 1))}, {"ri", Icon(10001)}};
    // Assigning replaces the whole entry, so none of the 200 coins from the loop remain on this
    // day.
    days["1"] = {{"r", Amount(20001, 5)}, {"ri", Icon(20001)}};
    days["2"] = {{"r", {{"id", 60201}, {"parameters", json::array()}}},
                 {"ar", Amount(10001, 300)},
                 {"ri", Icon(60201)},
                 {"ari", Icon(10001)}};
    // "it" is the interval in seconds that a free claim has to wait, one day here; the key "1" is
    // what GetMarathonById(1) looks up.
    return {
        {"m",
         {{"1", {{"id", 1}, {"a", active}, {"n", "name"}, {"d", "description"}, {"r", days}, {"s", {{"it", Day}}}}}}}};
}

// Gives 0 both for an item the player doesn't have and for one stored without an amount, so a test
// can compare before and after a claim without adding the item first.
int Count(const Infrastructure::Items::IItemsManager& items, int id) {
    ItemParameters item;
    if (!items.TryGetItemModel(id, item)) return 0;
    auto amount = item.Get<AmountParameter>(ItemParameterType::Amount);
    return amount ? amount->Count() : 0;
}

class DailyMarathonTest : public Tests::GameServicesFixture {
protected:
    void SetUp() override {
        GameServicesFixture::SetUp();
        // The remaining-time test compares whole English texts, so the language is fixed here.
        Infrastructure::Localization::LocalizationManager::Initialize("English");
        clock = Tests::SettableClock::Register();
    }
    void TearDown() override {
        // The manager was built on the fixture's storage and converter, so it goes before the base
        // class tears its services down.
        manager.reset();
        GameServicesFixture::TearDown();
    }
    /// A manager as the start sequence makes it (again, as after a restart).
    DailyMarathon& Start(const json& config = SevenDays()) {
        auto parsed = std::make_shared<const DailyMarathonConfig>(config.get<DailyMarathonConfig>());
        // Without this reset the new manager would be built while the old one still lived, and two
        // would work on the same storage at once.
        manager.reset();
        manager = std::make_unique<DailyMarathonManager>(*storage, *typeNameConverter, [parsed] { return parsed; });
        return *manager->GetMarathonById(1);
    }
    // A missing value reads as an empty object, so callers can index or search the result either
    // way.
    json Stored() const { return json::parse(storage->GetStringOrDefault("marathon_storage", "{}")); }

    std::shared_ptr<Tests::SettableClock> clock;
    std::unique_ptr<DailyMarathonManager> manager;
};

TEST_F(DailyMarathonTest, NewMarathonGivesDayZeroAtOnceThenOneVideoThenWaitsTheInterval) {
    DailyMarathon& marathon = Start();
    // The entry is written on the first start, before any claim. "lor" is the last claimed day, -1
    // for none, and "prt" is the time the wait counts from.
    EXPECT_EQ(Stored()["1"], json::parse(R"({"prt":0,"lor":-1,"rbad":false,"rget":{}})"));
    EXPECT_TRUE(marathon.IsRewardAvailable());
    EXPECT_FALSE(marathon.IsRewardByAdAvailable());
    EXPECT_TRUE(marathon.MarathonRewards()[0]->isFocused);
    const int coins = Count(*items, 10001);

    marathon.ClaimReward(false);
    EXPECT_EQ(Count(*items, 10001), coins + 100);
    EXPECT_FALSE(marathon.IsRewardAvailable());
    EXPECT_TRUE(marathon.IsRewardByAdAvailable());  // the window offers the video claim now
    EXPECT_EQ(marathon.TimeUntilReset(), Day);
    EXPECT_TRUE(marathon.MarathonRewards()[0]->isRewarded);
    EXPECT_TRUE(marathon.MarathonRewards()[1]->isFocused);
    ASSERT_EQ(analytics->Count("Currency_earn"), 1);
    EXPECT_EQ(analytics->events.back().second.at("Place"), Meta::Analytics::AnalyticValue(std::string("daily")));

    // The video claim: the day after at once, and then nothing until a whole interval has passed.
    const int gems = Count(*items, 20001);
    // Moving ten seconds on makes the video claim's time differ from the free claim's, so the
    // check of "prt" below proves that the video restarts the interval.
    clock->Advance(10);
    marathon.ClaimReward(true);
    EXPECT_EQ(Count(*items, 20001), gems + 5);
    EXPECT_FALSE(marathon.IsRewardAvailable());
    EXPECT_FALSE(marathon.IsRewardByAdAvailable());
    EXPECT_EQ(Stored()["1"]["lor"], 1);
    EXPECT_EQ(Stored()["1"]["prt"], clock->now);
    marathon.ClaimReward(false);  // refused: nothing is due
    EXPECT_EQ(Stored()["1"]["lor"], 1);
    // One second short of the interval nothing is due; at exactly 86400 seconds the reward is.
    clock->Advance(Day - 1);
    EXPECT_FALSE(marathon.IsRewardAvailable());
    clock->Advance(1);
    EXPECT_TRUE(marathon.IsRewardAvailable());
    EXPECT_EQ(manager->HasRewardAvailable(1), true);
}

TEST_F(DailyMarathonTest, PlayerBackAfterFiveDaysFindsExactlyTheNextDay) {
    // The day moves with claims, not with time: day 0 is claimed, five intervals pass, the current
    // day is still 1, and one more claim makes it 2.
    Start().ClaimReward(false);
    clock->Advance(5 * Day);
    DailyMarathon& marathon = Start();  // a restart days later
    EXPECT_EQ(marathon.CurrentDay(), 1);
    EXPECT_TRUE(marathon.IsRewardAvailable());
    marathon.ClaimReward(false);
    EXPECT_EQ(marathon.CurrentDay(), 2);
    EXPECT_FALSE(marathon.IsRewardAvailable());  // the missed days are not paid out
    EXPECT_TRUE(marathon.IsRewardByAdAvailable());
}

TEST_F(DailyMarathonTest, OwnedModelDayGivesTheAlternativeAndShowsItAfterwards) {
    ASSERT_TRUE(
        items->TryAddItem(ItemParameters(60201, {std::make_shared<Infrastructure::Items::ProgressParameter>()})));
    DailyMarathon& marathon = Start();
    // Claims days 0 and 1 and lets the interval after each pass, which leaves day 2, the model
    // day, due.
    for (int day = 0; day < 2; ++day) {
        marathon.ClaimReward(false);
        clock->Advance(Day);
    }
    const auto& teddy = *marathon.MarathonRewards()[2];
    EXPECT_EQ(teddy.RewardParameters().Id, 10001);  // shown before the claim too
    const int coins = Count(*items, 10001);
    marathon.ClaimReward(false);
    EXPECT_EQ(Count(*items, 10001), coins + 300);
    // "rget" records per day which reward was given: true for the main one, false for the
    // alternative.
    EXPECT_EQ(Stored()["1"]["rget"]["2"], false);

    DailyMarathon& restarted = Start();
    const auto& shown = *restarted.MarathonRewards()[2];
    EXPECT_FALSE(shown.mainRewardReceived);
    EXPECT_EQ(shown.RewardParameters().Id, 10001);
    EXPECT_EQ(shown.RewardIconModel().Asset, "ItemsIcons/10001");
}

TEST_F(DailyMarathonTest, ModelDayGivesTheModelUnbuiltToAPlayerWithoutIt) {
    DailyMarathon& marathon = Start();
    for (int day = 0; day < 3; ++day) {
        marathon.ClaimReward(false);
        clock->Advance(Day);
    }
    ItemParameters teddy;
    ASSERT_TRUE(items->TryGetItemModel(60201, teddy));
    auto progress = teddy.Get<Infrastructure::Items::ProgressParameter>(ItemParameterType::Progress);
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->Completed);
    EXPECT_EQ(Stored()["1"]["rget"]["2"], true);
    // The player owns the model by now, yet the day doesn't switch to the coins: after a claim,
    // what was given decides, not present ownership.
    EXPECT_EQ(marathon.MarathonRewards()[2]->RewardParameters().Id, 60201);
}

TEST_F(DailyMarathonTest, RemainingTimeReadsInTheTwoLargestUnits) {
    // Exactly one day still reads as 24 hours and only a second more turns to days, which stand
    // alone: three days and five seconds is "3 d.". A negative time reads as zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {40, "40 s."},         {60, "1 m. 0 s."}, {90 * 60, "1 h. 30 m."}, {Day, "24 h. 0 m."}, {Day + 1, "1 d."},
        {3 * Day + 5, "3 d."}, {-5, "0 s."},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(DailyMarathon::FormatTimeLeft(seconds), text) << seconds;
    DailyMarathon& marathon = Start();
    marathon.ClaimReward(false);
    clock->Advance(Day - 40);
    EXPECT_EQ(marathon.TimeUntilResetLocalized(), "40 s.");
}

TEST_F(DailyMarathonTest, LastDayEndsTheMarathon) {
    DailyMarathon& marathon = Start();
    for (int day = 0; day < 7; ++day) {
        ASSERT_TRUE(marathon.IsRewardAvailable()) << day;
        marathon.ClaimReward(false);
        // The clock also moves after the seventh claim, so a refusal below comes from the end of
        // the ladder and not from a running interval.
        clock->Advance(Day);
    }
    EXPECT_TRUE(marathon.AllRewardsReceived());
    EXPECT_FALSE(marathon.IsRewardAvailable());
    EXPECT_FALSE(marathon.IsRewardByAdAvailable());
    EXPECT_FALSE(manager->IsMarathonAvailable(1));
}

TEST_F(DailyMarathonTest, InactiveMarathonIsOfferedOnlyToPlayersWhoStartedIt) {
    Start(SevenDays(false));
    EXPECT_FALSE(manager->IsMarathonAvailable(1));
    // Unlike an active marathon, an inactive one writes no entry for a player who never started
    // it.
    EXPECT_FALSE(Stored().contains("1"));
    // Progress is made while the marathon is active, then the same storage is opened with it
    // inactive.
    Start().ClaimReward(false);
    EXPECT_TRUE(Start(SevenDays(false)).HasProgress());
    EXPECT_TRUE(manager->IsMarathonAvailable(1));
}

TEST_F(DailyMarathonTest, ClockSetBackADayPaysNothingAgainAndWaitsOneIntervalFromNow) {
    Start().ClaimReward(false);
    const std::int64_t claimedAt = clock->now;
    std::vector<std::string> warnings;
    const int sink = Engine::Log::AddSink([&](Engine::LogLevel level, const std::string& line) {
        if (level == Engine::LogLevel::Warning && line.find("[DailyMarathon]") != std::string::npos)
            warnings.push_back(line);
    });
    clock->now = claimedAt - Day;  // the player sets the device back a day and starts the game
    DailyMarathon& marathon = Start();
    EXPECT_FALSE(marathon.IsRewardAvailable());
    // Counted from the claim the wait would be two days, since the clock now stands a day before
    // it.
    EXPECT_EQ(marathon.TimeUntilReset(), Day);  // the wait counts from now, not from the claim
    // The sink refers to the local vector, and a failing ASSERT returns from the test at once, so
    // the sink is removed before the first one.
    Engine::Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("set back"), std::string::npos);

    // The video claim of the rhythm is still there, and after it nothing until a whole day has passed.
    ASSERT_TRUE(marathon.IsRewardByAdAvailable());
    marathon.ClaimReward(true);
    DailyMarathon& restarted = Start();
    EXPECT_FALSE(restarted.IsRewardAvailable());
    EXPECT_FALSE(restarted.IsRewardByAdAvailable());
    clock->Advance(Day - 1);
    EXPECT_FALSE(restarted.IsRewardAvailable());
    clock->Advance(1);
    EXPECT_TRUE(restarted.IsRewardAvailable());
}

TEST_F(DailyMarathonTest, UnreadableProgressIsKeptAsideAndTheMarathonStartsAgain) {
    // The broken text has to be in place before Start(); it is then kept word for word under a
    // second key.
    storage->SetString("marathon_storage", "{\"1\": [broken");
    DailyMarathon& marathon = Start();
    EXPECT_EQ(storage->GetStringOrDefault("marathon_storage_unreadable", ""), "{\"1\": [broken");
    EXPECT_EQ(marathon.CurrentDay(), 0);
    EXPECT_TRUE(marathon.IsRewardAvailable());
}

TEST_F(DailyMarathonTest, ShippedMarathonHasSevenDaysWithAModelAndItsAlternative) {
    std::ifstream file(std::filesystem::path(KESTRUM_SOURCE_DIR) / "tools/configs/newbee_marathon.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto config = json::parse(text.str()).get<DailyMarathonConfig>();
    const auto& days = config._mararthonsSettings.at(1)._dailyMarathonDaysSettingsMap;
    ASSERT_EQ(days.size(), 7u);
    int models = 0;
    // Integer division picks the ids 60200 to 60299 as models: 60201 / 100 is 602, while the
    // coins' 10001 gives 100.
    for (const auto& [number, day] : days)
        if (day.rewardItemParams.Id / 100 == 602) {
            ++models;
            EXPECT_TRUE(day.altRewardItemParams.has_value()) << number;
        }
    // Without a model in the configuration the loop would check nothing and still pass.
    EXPECT_GE(models, 1);
}

}  // namespace
