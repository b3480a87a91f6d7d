// The seasonal event: switching on within its dates (and staying on), unlocking after completed
// models, the gift chain with its waits in whole minutes across restarts, the configuration's
// gifts kept in step with the stored ones, and a device clock set back.
#include "application/time/Scheduler.h"
#include "application/toolkit/CountdownTimer.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "meta/christmas/ChristmasEventService.h"
#include "support/GameServicesFixture.h"
#include "support/SettableClock.h"

using namespace Kestrum;
using namespace Kestrum::Features::ChristmasEvent;
using nlohmann::json;

namespace {

// Answers only for the event's key, and with nothing while no event is set. Tests change the event
// between starts to act as a changed remote configuration.
class EventRemoteConfig final : public Infrastructure::Links::IRemoteConfigLink {
public:
    std::optional<std::string> event;
    std::optional<std::string> GetString(const std::string& key) override {
        return key == ChristmasEventService::ConfigKey ? event : std::nullopt;
    }
};

json Gift(int id, int order, int minutes) {
    return {
        {"Id", id}, {"Name", "gift_" + std::to_string(order)}, {"Order", order}, {"TimeToUnlockInMinutes", minutes}};
}

json Event(json gifts, bool enabled = true) {
    return {{"ConfigName", "test"},
            {"IsFeatureEnabled", enabled},
            {"RequiredSetsToUnlockEvent", 3},
            {"Gifts", std::move(gifts)}};
}

// Restarts are played by building the service anew over the same storage, while the clock is moved
// by hand. What a test sees after Start has therefore come through the stored JSON.
class ChristmasEventServiceTest : public Tests::GameServicesFixture {
protected:
    void SetUp() override {
        GameServicesFixture::SetUp();
        clock = Tests::SettableClock::Register();
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Links::IRemoteConfigLink>(remote);
        // Set before any service is started. The waits are 60, 120 and 0 minutes, so the chain
        // holds two gifts that make the player wait and one that can be claimed at once.
        remote->event = Event({Gift(60101, 1, 60), Gift(60102, 2, 120), Gift(60103, 3, 0)}).dump();
    }
    void TearDown() override {
        // The service was built on the fixture's storage and converter, so it goes before the base
        // class takes them down.
        service.reset();
        GameServicesFixture::TearDown();
    }
    /// The service as the start sequence makes it (again, as after a restart).
    ChristmasEventService& Start() {
        // The old service is destroyed before the new one is built, so two never work on the same
        // storage. References and handlers from an earlier Start are invalid from here on.
        service.reset();
        service = std::make_unique<ChristmasEventService>(*storage, *plainConverter);
        return *service;
    }
    ChristmasEventService& Unlocked() {
        auto& event = Start();
        // Three matches RequiredSetsToUnlockEvent in the test configuration; with two the event
        // would stay locked and have no gift handler.
        for (int i = 0; i < 3; ++i) event.AddCompletedSet();
        return event;
    }
    json Stored() const { return json::parse(storage->GetStringOrDefault(ChristmasEventService::StorageKey, "{}")); }

    std::shared_ptr<Tests::SettableClock> clock;
    std::shared_ptr<EventRemoteConfig> remote = std::make_shared<EventRemoteConfig>();
    std::unique_ptr<ChristmasEventService> service;
};

TEST_F(ChristmasEventServiceTest, ThirdCompletedModelUnlocksTheEventAndStartsTheFirstWait) {
    auto& event = Start();
    ASSERT_TRUE(event.IsFeatureEnabled());
    event.AddCompletedSet();
    event.AddCompletedSet();
    EXPECT_EQ(event.GiftHandler(), nullptr);
    EXPECT_FALSE(Stored()["IsEventUnlocked"].get<bool>());
    event.AddCompletedSet();
    ASSERT_NE(event.GiftHandler(), nullptr);
    EXPECT_EQ(event.GiftHandler()->GiftConfig().Id, 60101);
    EXPECT_FALSE(event.GiftHandler()->CanClaim());
    // The start is stored in whole minutes: the clock's seconds divided by 60, with the rest
    // dropped.
    EXPECT_EQ(Stored()["TimerStartMinutes"], clock->now / 60);
    EXPECT_EQ(Stored()["CollectedSets"], 3);
    event.AddCompletedSet();  // a fourth completion changes nothing
    EXPECT_EQ(Stored()["CollectedSets"], 3);
    EXPECT_EQ(event.GiftHandler()->GiftConfig().Id, 60101);
}

TEST_F(ChristmasEventServiceTest, SixtyMinuteGiftRestartedFortyMinutesLaterHasAboutTwentyLeft) {
    Unlocked();
    clock->Advance(30 * 60);
    // This restart halfway must not begin the wait again. Otherwise only 10 minutes would have
    // passed at the next one and 50 would be left, not 20.
    EXPECT_FALSE(Start().GiftHandler()->CanClaim());
    clock->Advance(10 * 60);
    // With a scheduler the handler counts the rest down, in whole minutes.
    auto* scheduler = Engine::GameObject::Create("Scheduler")->AddComponent<Infrastructure::Time::Scheduler>();
    // Registered before the service is started below, since the handler's countdown needs it.
    Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Time::IScheduler>(
        static_cast<Infrastructure::Time::IScheduler*>(scheduler));
    auto* handler = Start().GiftHandler();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->CountdownTimer(), nullptr);
    // The tolerance is a minute because the stored start drops up to 59 seconds.
    EXPECT_NEAR(handler->CountdownTimer()->Duration(), 20 * 60, 60);
    EXPECT_NEAR(static_cast<double>(handler->RemainingSeconds()), 20 * 60, 60);
    EXPECT_FALSE(handler->CanClaim());
    // Both kinds of time are moved: the clock by 20 minutes, and the countdown by 72,000 frames at
    // 60 a second, with one second more to let it end.
    clock->Advance(20 * 60);
    Step(20 * 60 * 60 + 60);  // the countdown runs in real time: 20 minutes of frames
    EXPECT_TRUE(handler->CanClaim());
}

TEST_F(ChristmasEventServiceTest, ClaimsRunTheChainToTheEnd) {
    auto& event = Unlocked();
    int claims = 0;
    // This subscription ends with its service when Start replaces it below. The restarted service
    // needs its own, and one claim is therefore counted once.
    event.OnClaimed.Subscribe([&] { ++claims; });
    clock->Advance(60 * 60);
    ASSERT_TRUE(Start().GiftHandler()->CanClaim());
    auto& restarted = *service;
    restarted.OnClaimed.Subscribe([&] { ++claims; });
    restarted.GiftHandler()->Claim();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(analytics->Count("Santa_gift"), 1);
    EXPECT_EQ(analytics->events.back().second.at("Claim"), Meta::Analytics::AnalyticValue(std::int64_t{1}));
    ASSERT_NE(restarted.GiftHandler(), nullptr);
    EXPECT_EQ(restarted.GiftHandler()->GiftConfig().Id, 60102);  // its wait starts now
    EXPECT_EQ(Stored()["TimerStartMinutes"], clock->now / 60);
    EXPECT_FALSE(restarted.GiftHandler()->CanClaim());
    restarted.GiftHandler()->Claim();  // refused while waiting
    EXPECT_EQ(claims, 1);

    clock->Advance(120 * 60);
    // The second wait is over by the clock alone, across a restart. Claiming here moves straight
    // on to the third gift.
    auto& later = Start();
    later.GiftHandler()->Claim();
    ASSERT_EQ(later.GiftHandler()->GiftConfig().Id, 60103);
    EXPECT_TRUE(later.GiftHandler()->CanClaim());  // no wait for the last one
    later.GiftHandler()->Claim();
    EXPECT_TRUE(later.IsAllRewardClaimed());
    EXPECT_TRUE(Start().IsAllRewardClaimed());
    // With no gift left to wait for, the stored start is cleared to 0.
    EXPECT_EQ(Stored()["TimerStartMinutes"], 0);
}

TEST_F(ChristmasEventServiceTest, ConfiguredGiftsRuleTheStoredOnes) {
    Unlocked();
    clock->Advance(60 * 60);
    Start().GiftHandler()->Claim();
    // Drops 60103, adds 60201 and lists the gifts out of order. The claimed 60101 must keep its
    // state through this.
    remote->event = Event({Gift(60102, 2, 120), Gift(60201, 4, 10), Gift(60101, 1, 60)}).dump();
    Start();
    const json gifts = Stored()["Gifts"];
    EXPECT_EQ(gifts.size(), 3u);
    EXPECT_FALSE(gifts.contains("60103"));  // no longer configured
    EXPECT_TRUE(gifts["60101"]["IsClaimed"].get<bool>());
    EXPECT_FALSE(gifts["60201"]["IsClaimed"].get<bool>());
    EXPECT_EQ(gifts["60201"]["Order"], 4);
    std::vector<int> order;
    for (const auto& gift : service->Storage().GetValue()->Gifts) order.push_back(gift.Id);
    // The stored gifts are sorted by their Order, here 1, 2 and 4, and not by their place in the
    // configuration, which began with 60102.
    EXPECT_EQ(order, (std::vector<int>{60101, 60102, 60201}));
    // No gifts configured: the stored ones stay.
    remote->event = Event(json::array()).dump();
    Start();
    EXPECT_EQ(Stored()["Gifts"].size(), 3u);
}

TEST_F(ChristmasEventServiceTest, DatesDecideWhenTheEventSwitchesOnAndItStaysOn) {
    json event = Event({Gift(60101, 1, 60)});
    event["StartDateUtc"] = "2026-12-26T00:00:00Z";
    event["EndDateUtc"] = "2027-01-10T00:00:00Z";
    remote->event = event.dump();
    EXPECT_FALSE(Start().IsFeatureEnabled());  // the day before
    clock->now += 86400;
    EXPECT_TRUE(Start().IsFeatureEnabled());
    remote->event = Event({Gift(60101, 1, 60)}, false).dump();  // switched off remotely later
    // Far past the end date, and the new configuration is disabled too, so only the stored state
    // can keep the event on.
    clock->now += 30 * 86400;
    EXPECT_TRUE(Start().IsFeatureEnabled());
    // Locked while it was off: completed models counted nowhere.
    storage->SetString(ChristmasEventService::StorageKey, "");
    auto& off = Start();
    off.AddCompletedSet();
    EXPECT_FALSE(off.IsFeatureEnabled());
    EXPECT_EQ(Stored()["CollectedSets"], 0);
}

TEST_F(ChristmasEventServiceTest, MalformedRemoteValueFallsBackToTheShippedEvent) {
    // Valid JSON, but Gifts is a number where a list is needed, so the failure comes when the
    // event is read and not when the text is parsed.
    remote->event = "{\"Gifts\": 5}";
    auto& event = Start();
    EXPECT_EQ(event.Config().ConfigName, "christmas_2026");
    EXPECT_GE(event.Config().Gifts.size(), 3u);
    // Integer division keeps the leading digits: 60101 / 100 is 601, so ids from 60100 to 60199
    // pass.
    for (const auto& gift : event.Config().Gifts) EXPECT_EQ(gift.Id / 100, 601) << gift.Id;
}

TEST_F(ChristmasEventServiceTest, ClockSetBackADayRestartsTheWaitInsteadOfAddingADay) {
    Unlocked();
    std::vector<std::string> warnings;
    // The sink writes into a local vector, so it is removed as soon as the start to be watched is
    // over.
    const int sink = Engine::Log::AddSink([&](Engine::LogLevel level, const std::string& line) {
        if (level == Engine::LogLevel::Warning && line.find("set back") != std::string::npos) warnings.push_back(line);
    });
    clock->Advance(-86400);
    auto* handler = Start().GiftHandler();
    Engine::Log::RemoveSink(sink);
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->CanClaim());
    // Taking the stored start at face value would give minus 1440 minutes passed and 1500 left.
    // The wait is started again at the new time, so exactly 60 minutes remain.
    EXPECT_EQ(handler->RemainingSeconds(), 60 * 60);
    EXPECT_EQ(warnings.size(), 1u);
    clock->Advance(60 * 60);
    // Passes only if the restarted wait was stored with the new start; the old one still lies 23
    // hours ahead of this clock.
    EXPECT_TRUE(Start().GiftHandler()->CanClaim());
}

}  // namespace
