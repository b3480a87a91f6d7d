/*
 * Runs the start sequence from the first scene until the game opens, and checks in which order and
 * in which frame the services are registered. The fixture learns this from the log alone: a sink
 * turns each registration line into a key and a frame number. The test then compares the keys with
 * a fixed table and the frames with the waits between the groups. The sink has to be in place
 * before the scene loads, and the static service registry is emptied before and after the test.
 */
#include "app/scenes/GameScenes.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/links/IPlayerProgressLink.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;

namespace {

class StartSequenceTest : public Kestrum::Tests::EngineFixture {
protected:
    void SetUp() override {
        Services::ServicesProvider::ClearForTests();
        EngineFixture::SetUp();
        // The sink holds this fixture's address, so TearDown must remove it before the fixture is
        // gone; the returned number is what identifies it there.
        _sink = Log::AddSink([this](LogLevel, const std::string& line) {
            const std::string prefix = "[ApplicationStarter] Registered ";
            // Searching backwards from position 0 can only match at the very start, so this means
            // "starts with". The whole rest of the line is the key: "[ApplicationStarter]
            // Registered IScheduler" gives "IScheduler".
            if (line.rfind(prefix, 0) == 0)
                registrations.emplace_back(line.substr(prefix.size()), Kestrum::Engine::Time::frameCount());
        });
        Kestrum::RegisterGameScenes(*engine);
        // Last, because the first group registers in the very first frame and would be missed by a
        // later sink.
        world().LoadScene(Kestrum::FirstSceneName());
    }
    // The sink goes before the engine, so nothing logged during the shutdown reaches it.
    void TearDown() override {
        Log::RemoveSink(_sink);
        EngineFixture::TearDown();
        Services::ServicesProvider::ClearForTests();
    }
    // The frame of the first registration under this key, or -1 when there was none. No frame has
    // that number, so a missing service fails the checks below rather than passing by chance.
    int FrameOf(const std::string& key) const {
        for (auto& [k, frame] : registrations)
            if (k == key) return static_cast<int>(frame);
        return -1;
    }

    // In the order of the log lines, which the order check relies on; a key registered twice
    // appears twice.
    std::vector<std::pair<std::string, std::int64_t>> registrations;
    int _sink = 0;
};

}  // namespace

TEST_F(StartSequenceTest, RegistersInOrderOneGroupPerFrameAndOpensTheGameFirst) {
    // The manager is looked up again in each frame because it only appears during the start. The
    // limit of 600 ends the wait when the game never opens.
    ASSERT_TRUE(StepUntil(
        [] {
            auto* scenes = Services::ServicesProvider::HasService<Scenes::IScenesManager>()
                               ? Services::ServicesProvider::GetService<Scenes::IScenesManager>()
                               : nullptr;
            return scenes && scenes->CurrentScene() == Scenes::Scene::Game;
        },
        600));

    // The table's order, as far as these services exist.
    const std::vector<std::string> order = {"IScheduler",
                                            "IScenesManager",
                                            "IAssetsCoreService",
                                            "IDataStorageService",
                                            "IRemoteConfigService",
                                            "AnrDetector",
                                            "ITimeService",
                                            "LegacyConfigManager",
                                            "IEngineServices",
                                            "IRarityColorsStorage",
                                            "IItemsManager",
                                            "IItemEntityFactory",
                                            "ICostTypeManager",
                                            "ILayerLocator",
                                            "ProfileManager",
                                            "IAnalyticService",
                                            "SettingsManager",
                                            "ITechWindowService",
                                            "IAdvertisementPriceService",
                                            "IPurchasesService",
                                            "ICooldownService",
                                            "IOffersService",
                                            "IChristmasEventService",
                                            "IModelsService",
                                            "IItemVisualParameters",
                                            "SoundPlayerService",
                                            "WindowService",
                                            "DailyMarathonManager",
                                            "IPlayerRankService",
                                            "IFactoryProviderService"};
    std::vector<std::string> seen;
    for (auto& [key, frame] : registrations) seen.push_back(key);
    // The table is reduced to the keys that were seen, so a service that never registers passes
    // this check. What fails is a wrong order, a repeated key or one the table lacks: seen A, C, B
    // against a table of A, B, C expects A, B, C.
    std::vector<std::string> expected;
    for (auto& key : order)
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) expected.push_back(key);
    EXPECT_EQ(seen, expected);

    // The first group runs in the starter's first frame; analytics, remote values (already
    // complete without a server) and the watchdog after the first wait, the time service after
    // the next; the factory registry after the half-second pause.
    EXPECT_EQ(FrameOf("IScheduler"), 1);
    EXPECT_EQ(FrameOf("IScenesManager"), 1);
    // One frame after the first group, and the time service one more: a wait dropped or added
    // between groups moves these numbers.
    EXPECT_EQ(FrameOf("IRemoteConfigService"), 2);
    EXPECT_EQ(FrameOf("AnrDetector"), 2);
    EXPECT_EQ(FrameOf("ITimeService"), 3);
    // Half a second is 30 frames at 60 per second, so with the time service in frame 3 the factory
    // registry may come in frame 33 at the earliest. Only the lower bound is fixed.
    EXPECT_GE(FrameOf("IFactoryProviderService") - FrameOf("ITimeService"), 30);
    EXPECT_EQ(world().Find("TemporaryAudioListener"), nullptr);  // gone with the first scene load

    // The platform services read the player's progress through the seam the start sequence registers.
    ASSERT_TRUE(Services::ServicesProvider::HasService<Links::IPlayerProgressLink>());
    auto* progress = Services::ServicesProvider::GetService<Links::IPlayerProgressLink>();
    // A new player: the link must answer with no progress rather than fail when nothing has been
    // saved.
    EXPECT_FALSE(progress->IsModelTutorialComplete());
    EXPECT_EQ(progress->GetCompletedModelsCount(), 0);
}
