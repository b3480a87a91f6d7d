// The authored store read into offers, their conditions, the 30-frame active checks, and the
// stored cooldowns that end on the first frame after their time, also across a restart.
#include "application/time/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "meta/offers/CooldownService.h"
#include "meta/offers/OfferConfigReader.h"
#include "meta/offers/OffersService.h"
#include "meta/offers/StoreConfig.h"
#include "meta/offers/TimeCondition.h"
#include "meta/purchases/AdvertisementPriceService.h"
#include "meta/purchases/ItemPrice.h"
#include "meta/purchases/PurchasesService.h"
#include "persistence/itemconfigs/ItemsScriptableVisualParameters.h"
#include "persistence/items/AmountParameter.h"
#include "support/GameServicesFixture.h"

using namespace Kestrum;
using namespace Kestrum::Meta::Offers;
using Infrastructure::Values::DateTime;
using Infrastructure::Values::TimeSpan;
using nlohmann::json;

namespace {

// Takes an offer store from authored JSON to a sale: OfferConfigReader turns the JSON into groups,
// OffersService serves them, and purchases and cooldowns change which offers can be bought. Tests
// that depend on time step frames by hand and shift the system clock by an offset, so none waits
// an hour. Two event handlers record offer ids in vectors, which the tests compare whole, so an
// extra event fails as surely as a missing one. The services refer to one another, so they are
// built from the bottom up and the offers are dropped before the cooldowns.
constexpr std::int64_t HourMicroseconds = 3600LL * 1'000'000;

json Coins(int amount) { return {{"Id", 10001}, {"Amount", amount}}; }

// Starts from an offer the reader accepts, 100 of item 10001 for 5 of item 20001, so a test states
// only what differs.
json Offer(int id, json extra = json::object()) {
    json offer = {{"Id", id},
                  {"View", "OfferCard"},
                  {"Items", json::array({Coins(100)})},
                  {"Price", {{"Type", "Item"}, {"ItemCost", {{"Id", 20001}, {"Amount", 5}}}}}};
    // Works on top-level keys only: a new key such as Cooldown is added, while an existing one
    // such as Price is replaced whole and not merged, so it must be given complete.
    for (auto& [key, value] : extra.items()) offer[key] = value;
    return offer;
}

class OffersServiceTest : public Tests::GameServicesFixture {
protected:
    void SetUp() override {
        GameServicesFixture::SetUp();
        auto* app = Engine::GameObject::Create("Application");
        // The Scheduler is a component, so it needs a game object to live on; the cooldowns and
        // the offers are both driven by this one.
        scheduler = app->AddComponent<Infrastructure::Time::Scheduler>();
        prices = std::make_unique<Meta::Purchases::AdvertisementPriceService>(*storage, *plainConverter);
        // The last argument supplies the advertisement manager. Null is enough here, as the offers
        // bought in these tests are paid with items.
        purchases = std::make_unique<Meta::Purchases::PurchasesService>(*items, *prices, [] { return nullptr; });
    }
    void TearDown() override {
        // The offers were built with a reference to the cooldowns, so they go first.
        offers.reset();
        cooldowns.reset();
        // The offset is static and outlives the fixture; left in place, it would shift the clock
        // of the tests that follow.
        Engine::SystemClock::SetOffsetForTests(0);
        GameServicesFixture::TearDown();
    }

    std::vector<OfferGroupModel> Read(const json& groups) {
        // The predicate lists the item ids an offer may use: 10001, 20001 and 60002 to 60014. The
        // id 77777 in the refusal test falls outside it.
        OfferConfigReader reader(
            *items, [](std::int32_t id) { return id == 10001 || id == 20001 || (id >= 60002 && id <= 60014); });
        return reader.Read(groups);
    }

    // Builds a new service over a single group. Existing cooldowns are kept, which lets the
    // restart test put in its own, with a subscriber already attached, before calling this.
    OffersService& MakeOffers(const json& configs) {
        // The old service is dropped first, so two never stand side by side on the same cooldowns
        // and scheduler.
        offers.reset();
        if (!cooldowns) cooldowns = std::make_unique<CooldownService>(*storage, *plainConverter, *scheduler);
        offers = std::make_unique<OffersService>(Read(json::array({{{"View", "Coins"}, {"Configs", configs}}})),
                                                 *purchases, *cooldowns, *scheduler);
        // The handlers are attached after construction, so the vectors hold only what is raised
        // later, not what the constructor may do.
        offers->OfferActiveChangedEvent().Subscribe(
            [this](const std::string& id, const OfferModel&) { activeChanges.push_back(id); });
        offers->OfferStateChangedEvent().Subscribe(
            [this](const std::string& id, const OfferModel&) { stateChanges.push_back(id); });
        return *offers;
    }

    // Flattens the groups in the order they are returned, so comparing with a list of ids checks
    // the order of the offers too.
    std::vector<std::string> ActualIds() const {
        std::vector<std::string> ids;
        for (const auto& group : offers->GetActualOffers())
            for (const auto& offer : group.Offers) ids.push_back(offer.Id);
        return ids;
    }

    void GiveGems(int amount) {
        ASSERT_TRUE(items->TryAddItem(Infrastructure::Items::ItemParameters(
            20001, {std::make_shared<Infrastructure::Items::AmountParameter>(amount)})));
    }
    // Goes straight to the purchases and tells the offers service nothing. A cooldown that starts
    // after this shows that the service follows purchases by itself.
    void Buy(const std::string& id) {
        const OfferModel* offer = offers->GetById(id);
        ASSERT_NE(offer, nullptr);
        purchases->Process(offer->Price, offer->Items, id);
    }

    // A plain pointer, since the component belongs to its game object and not to the fixture.
    Infrastructure::Time::Scheduler* scheduler = nullptr;
    std::unique_ptr<Meta::Purchases::AdvertisementPriceService> prices;
    std::unique_ptr<Meta::Purchases::PurchasesService> purchases;
    // Declared before the cooldowns that the restart test builds over it, so it also outlives them
    // if the members are destroyed in their usual reverse order.
    std::shared_ptr<Infrastructure::Storage::DataStorageService> restartedStorage;
    std::unique_ptr<CooldownService> cooldowns;
    std::unique_ptr<OffersService> offers;
    // Ids in the order of their events, repeats included: a cooldown that starts and ends leaves
    // the same id twice in stateChanges.
    std::vector<std::string> activeChanges, stateChanges;
};

}  // namespace

TEST_F(OffersServiceTest, AnOwnConditionOfferDisappearsWithinThirtyFramesOfTheItemArriving) {
    // Offer 1001 is on sale only while item 60003 is not owned; offer 1002 has no condition and
    // shows that the others are left alone.
    auto& service = MakeOffers(json::array(
        {Offer(1001, {{"Conditions", json::array({{{"Type", "Own"}, {"ItemId", 60003}, {"ShouldOwn", false}}})}}),
         Offer(1002)}));
    Step(3);  // the first frame checks at once; the next check is 30 frames later
    EXPECT_EQ(ActualIds(), (std::vector<std::string>{"1001", "1002"}));
    ASSERT_TRUE(items->TryAddItem(
        Infrastructure::Items::ItemParameters(60003, {std::make_shared<Infrastructure::Items::ProgressParameter>()})));
    EXPECT_TRUE(ActualIds().size() == 2) << "nothing changes before the next check";
    // One full interval is enough wherever within it the item arrived.
    Step(OffersService::ActiveUpdateInterval);
    EXPECT_EQ(ActualIds(), (std::vector<std::string>{"1002"}));
    EXPECT_FALSE(service.IsOfferAvailable("1001"));
    EXPECT_EQ(activeChanges, (std::vector<std::string>{"1001"}));
    Step(3 * OffersService::ActiveUpdateInterval);
    EXPECT_EQ(activeChanges.size(), 1u) << "raised only on a change";
}

TEST_F(OffersServiceTest, ATimeWindowIncludesItsStartAndExcludesItsEnd) {
    // A fixed moment 1000 seconds after the Unix epoch, passed in as the clock, so the edges can
    // be hit exactly.
    const DateTime now{DateTime::UnixEpochTicks + 1000 * TimeSpan::TicksPerSecond,
                       Infrastructure::Values::DateTimeKind::Utc};
    // One tick is the smallest step, so these cases pin the rule to start <= now < end. A missing
    // bound leaves its side open.
    const DateTime before{now.Ticks - 1}, after{now.Ticks + 1};
    struct Case {
        const char* name;
        std::optional<DateTime> start, end;
        bool met;
    } cases[] = {
        {"ends now", std::nullopt, now, false}, {"starts now", now, std::nullopt, true},
        {"ends later", before, after, true},    {"starts later", after, std::nullopt, false},
        {"ended", std::nullopt, before, false}, {"open on both sides", std::nullopt, std::nullopt, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeCondition(c.start, c.end, [now] { return now; }).Check(), c.met) << c.name;
}

TEST_F(OffersServiceTest, AOneHourCooldownIsStoredAndEndsOnTheFirstFrameAfterItPasses) {
    auto& service = MakeOffers(json::array({Offer(1001, {{"Cooldown", 3600}}), Offer(1002)}));
    GiveGems(20);
    Buy("1001");
    // The purchase raises this change itself; no frame has been stepped since.
    ASSERT_EQ(stateChanges, (std::vector<std::string>{"1001"}));
    EXPECT_FALSE(service.IsOfferAvailable("1001"));
    auto end = service.GetAvailableTime("1001");
    ASSERT_TRUE(end.has_value());
    // The end was set from the clock during the purchase, and the clock has run on since, hence
    // the five seconds of slack around 3600.
    EXPECT_NEAR(static_cast<double>(end->Ticks - UtcClock::Now().Ticks) / TimeSpan::TicksPerSecond, 3600.0, 5.0);
    const std::string stored = storage->GetStringOrDefault(CooldownService::DataKey, "");
    // The record is one JSON object from offer id to end time, and offers without a running
    // cooldown have no entry.
    EXPECT_EQ(json::parse(stored), (json{{"1001", UtcClock::ToIsoText(*end)}})) << stored;
    // The closing Z marks the stored time as UTC, so it does not depend on the time zone of the
    // device.
    EXPECT_EQ(stored.find("Z\"") != std::string::npos, true);
    EXPECT_EQ(ActualIds(), (std::vector<std::string>{"1001", "1002"})) << "the shop still shows it, with its time";

    // An offer without a cooldown can be bought again at once.
    Buy("1002");
    EXPECT_TRUE(service.IsOfferAvailable("1002"));

    // Five seconds short of the hour, which leaves room for the real time the test has used since
    // the purchase.
    Engine::SystemClock::SetOffsetForTests(HourMicroseconds - 5'000'000);
    Step(2);
    EXPECT_FALSE(service.IsOfferAvailable("1001"));
    // One millisecond past the hour; together with the real time already gone, the end is surely
    // behind, and a single frame must notice it.
    Engine::SystemClock::SetOffsetForTests(HourMicroseconds + 1000);
    Step();
    EXPECT_TRUE(service.IsOfferAvailable("1001"));
    // An ended cooldown is removed, not kept with a past time, so there is no time to return and
    // the stored object is empty again.
    EXPECT_FALSE(service.GetAvailableTime("1001").has_value());
    EXPECT_EQ(stateChanges, (std::vector<std::string>{"1001", "1001"}));
    EXPECT_EQ(json::parse(storage->GetStringOrDefault(CooldownService::DataKey, "")), json::object());
}

TEST_F(OffersServiceTest, ACooldownThatEndedWhileTheGameWasClosedEndsOnTheFirstFrame) {
    MakeOffers(json::array({Offer(1001, {{"Cooldown", 3600}})}));
    GiveGems(20);
    Buy("1001");
    // A cooldown of an offer since removed from the store expires the same way, unheard.
    cooldowns->SetCooldown("999", TimeSpan::FromSeconds(60));
    // Dropped as at a shutdown, the offers first. From here on only what was written to storage is
    // left.
    offers.reset();
    cooldowns.reset();
    // Forgets the change raised by the purchase, so that the one expected below can only come from
    // the expiry.
    stateChanges.clear();

    // Two hours on, past both the cooldown of 3600 seconds and the one of 60.
    Engine::SystemClock::SetOffsetForTests(2 * HourMicroseconds);
    std::vector<std::string> expired;
    // A fresh store object over the same preferences, as after a restart.
    restartedStorage = std::make_shared<Infrastructure::Storage::DataStorageService>();
    // Made here and not in MakeOffers, so that it reads the restarted storage and has its
    // subscriber before the first frame.
    cooldowns = std::make_unique<CooldownService>(*restartedStorage, *plainConverter, *scheduler);
    cooldowns->CooldownExpiredEvent().Subscribe([&](const std::string& id) { expired.push_back(id); });
    auto& service = MakeOffers(json::array({Offer(1001, {{"Cooldown", 3600}})}));
    // Loading does not end a cooldown whose time has passed; it holds until a frame is stepped,
    // when listeners are in place to hear of it.
    EXPECT_FALSE(service.IsOfferAvailable("1001"));
    Step();
    // Id 1001 comes first although the 60 seconds of 999 ran out earlier, so the order is not that
    // of the end times.
    EXPECT_EQ(expired, (std::vector<std::string>{"1001", "999"}));
    // The store has no offer 999, so its expiry is raised by the cooldowns but not passed on as an
    // offer change.
    EXPECT_EQ(stateChanges, (std::vector<std::string>{"1001"}));
    EXPECT_TRUE(service.IsOfferAvailable("1001"));
}

TEST_F(OffersServiceTest, OffersThatMustNotBeSoldAreLoggedAndLeftOut) {
    Engine::LogCapture log;
    // Each entry spoils one thing in an otherwise valid offer, so each refusal has a single cause.
    const json bad[] = {
        Offer(1, {{"Items", json::array({{{"Id", 77777}, {"Amount", 5}}})}}),                        // unknown item
        Offer(2, {{"Items", json::array({Coins(-5)})}}),                                             // negative amount
        Offer(3, {{"Price", {{"Type", "Item"}, {"ItemCost", {{"Id", 10001}, {"Amount", 0}}}}}}),     // price of nothing
        Offer(4, {{"Price", {{"Type", "Advertisement"}, {"ViewsPrice", 0}}}}),                       // price of nothing
        Offer(5, {{"Price", {{"Type", "Item"}, {"ItemCost", {{"Id", 10001}, {"Amount", -100}}}}}}),  // negative price
        Offer(6, {{"Conditions", json::array({{{"Type", "Weather"}}})}}),                     // unknown condition
        Offer(7, {{"Conditions", json::array({{{"Type", "Time"}, {"End", "next week"}}})}}),  // unreadable date
        Offer(8, {{"Items", json::array()}}),                                                 // gives nothing
        Offer(9, {{"Price", nullptr}}),
        Offer(1000),  // repeated id
    };
    // The valid offer comes first, so the later entry with the same id 1000 is the one refused.
    json configs = json::array({Offer(1000)});
    for (const auto& offer : bad) configs.push_back(offer);
    auto groups = Read(json::array({{{"View", "Coins"}, {"Configs", configs}}}));
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].Offers.size(), 1u);
    EXPECT_EQ(groups[0].Offers[0].Id, "1000");
    // The space after the number matters: without it, "Offer 1" would also match a line about
    // offer 1000.
    for (const char* id :
         {"Offer 1 ", "Offer 2 ", "Offer 3 ", "Offer 4 ", "Offer 5 ", "Offer 6 ", "Offer 7 ", "Offer 8 ", "Offer 9 "})
        EXPECT_TRUE(log.Contains(id, Engine::LogLevel::Error)) << id;
    EXPECT_TRUE(log.Contains("unknown item 77777"));
    EXPECT_TRUE(log.Contains("negative amount -5"));
    EXPECT_TRUE(log.Contains("its id is used by another offer"));
}

TEST_F(OffersServiceTest, TheShippedStoreLoadsWhole) {
    Engine::LogCapture log;
    auto config = Vextor::ResourceSystem::ResourceTraits<StoreConfig>::Load("ScriptableConfigs/StoreConfigCommon");
    ASSERT_NE(config, nullptr);
    // The ids allowed here come from the shipped item visuals instead of the fixed list in Read,
    // so an authored offer for an item without a look would be found.
    OfferConfigReader reader(*items, OfferConfigReader::ItemsWithALook(
                                         std::shared_ptr<Infrastructure::ItemConfigs::ItemsScriptableVisualParameters>(
                                             Infrastructure::ItemConfigs::ItemsScriptableVisualParameters::Load())));
    auto groups = reader.Read(config->OfferGroupsJson());
    // The reader leaves out a bad offer and carries on, so a loss shows only when the two totals
    // are compared.
    std::size_t offered = 0, authored = 0;
    for (const auto& group : groups) offered += group.Offers.size();
    for (const auto& group : config->OfferGroupsJson()) authored += group["Configs"].size();
    // Without a lower bound, an empty store would pass the next check as 0 == 0.
    EXPECT_GE(offered, 12u);
    EXPECT_EQ(offered, authored);
    // Also catches anything the reader logs about an offer it still keeps.
    EXPECT_FALSE(log.Contains("[OfferConfigReader]"));
}
