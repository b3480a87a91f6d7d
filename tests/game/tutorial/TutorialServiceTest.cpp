/*
 * Checks that tutorial progress is kept in storage and not just in the service object. Marking the
 * model stage raises its event, stores a flag and sends one analytics event; marking it again does
 * nothing more. A second service on the same storage then reads both flags back. The analytics
 * recorder is reached through the global provider, which is cleared before and after each test.
 */
#include "application/services/ServicesProvider.h"
#include "game/tutorial/TutorialService.h"
#include "persistence/storage/DataStorageService.h"
#include "services/analytics/IAnalyticService.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Features::Tutorial;
using namespace Kestrum::Infrastructure;

namespace {
class RecordingAnalytics : public Kestrum::Meta::Analytics::IAnalyticService {
public:
    std::vector<std::string> events;
    void SendCustomData(const std::string& name, const Kestrum::Meta::Analytics::AnalyticParameters& p) override {
        // A missing or non-text "Name" parameter throws here, so a malformed event fails the test.
        events.push_back(name + ":" + std::get<std::string>(p.at("Name")));
    }
};

class TutorialServiceTest : public Kestrum::Tests::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Services::ServicesProvider::ClearForTests();
        Services::ServicesProvider::RegisterService<Kestrum::Meta::Analytics::IAnalyticService>(analytics);
    }
    void TearDown() override {
        Services::ServicesProvider::ClearForTests();
        EngineFixture::TearDown();
    }
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};
}  // namespace

TEST_F(TutorialServiceTest, FlagsAreStoredOnceAndTheEventIsSentOnce) {
    Storage::DataStorageService storage;
    TutorialService fresh(storage);
    EXPECT_FALSE(fresh.IsModelTutorialComplete());
    EXPECT_FALSE(fresh.IsLobbyTutorialComplete());
    int raised = 0;
    fresh.OnModelTutorialComplete.Subscribe([&] { ++raised; });
    fresh.MarkModelTutorialComplete();
    fresh.MarkModelTutorialComplete();  // a second completed model
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(storage.GetIntOrDefault("tutorial_completed", 0), 1);
    fresh.MarkLobbyTutorialComplete();
    // The whole list is compared, so a repeated event would show up as an extra entry.
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"Tutorial_Completed:first_model", "Tutorial_Completed:lobby_unlock_model"}));

    TutorialService later(storage);  // the next start reads both flags back
    EXPECT_TRUE(later.IsModelTutorialComplete());
    EXPECT_TRUE(later.IsLobbyTutorialComplete());
}
