// The help hint in a loaded game scene: which brick blinks, when, and what restarts or ends it.
#include "game/bricks/GameBrick.h"
#include "game/help/HelpSelect.h"
#include "support/GameSceneFixture.h"

using Kestrum::ApplicationState::GameState::Help::HelpSelect;
using Kestrum::Tests::GameSceneFixture;

namespace {

// Checks the timing of the help hint by counting frames in a running game. Setup waits until the
// first batch has spawned and a needed brick is loose, since a hint without a matching brick ends
// at once. Each test then builds its own hint object on the shared controller and config, starts
// it, and steps just short of and just past a delay.
class HelpSelectTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        storage->SetInt("tutorial_completed", 1);
        MakeItems();
        MakeModels().SetModelSelected(60002);
        StartGame();
        // The first batch settles in the box.
        ASSERT_TRUE(StepUntil([&] { return !spawner->IsSpawning() && NeededLooseBrick() != nullptr; }, 240));
        config.EnableAutoHelp = true;
        // The delays are in seconds and the tests count 60 frames for each: 2 means 120 frames and
        // 4 means 240. They differ so that a test can tell which one was used.
        config.DelayShowHelp = 2;
        config.NextDelayShowHelp = 4;
    }
    /// The loose bricks whose outline is on.
    int Outlined() {
        int n = 0;
        for (auto& brick : controller->InGameBricks)
            if (brick && brick->IsOutlineEnabled()) ++n;
        return n;
    }
    Kestrum::Config::GamePlayConfig config;
};

}  // namespace

TEST_F(HelpSelectTest, ANeededBrickBlinksThreeTimesAfterTheDelayThenAgainAfterTheLongerDelay) {
    HelpSelect help(*controller, config);
    help.SetSeed(3);
    help.ResetShowHelp();
    EXPECT_TRUE(help.IsWaiting());
    // 118 frames must show nothing and three more, 121 in all, must have started the blink, which
    // brackets the 120-frame delay.
    Step(2 * 60 - 2);
    EXPECT_EQ(Outlined(), 0);
    Step(3);
    ASSERT_TRUE(help.IsBlinking());
    auto* hinted = help.HintedBrick();
    ASSERT_NE(hinted, nullptr);
    EXPECT_NE(controller->GetPickingBrick(hinted->ColoredID()), nullptr);  // a brick the step needs
    EXPECT_TRUE(hinted->IsOutlineEnabled());

    // Three blinks to width 3 and back, 0.3 s each way.
    float widest = 0.0f;
    int rises = 0;
    float last = 0.0f;
    bool rising = false;
    // Three blinks of 0.6 s take 108 frames, so 110 just cover them.
    for (int i = 0; i < 110; ++i) {
        Step();
        const float w = help.GetOutlineWidth();
        widest = std::max(widest, w);
        // Only the first frame of a climb counts, so a blink that widens over some 18 frames adds
        // one rise.
        if (w > last && !rising) ++rises;
        rising = w > last;
        last = w;
    }
    EXPECT_NEAR(widest, 3.0f, 0.1f);
    EXPECT_EQ(rises, 3);
    EXPECT_FALSE(help.IsBlinking());
    EXPECT_EQ(Outlined(), 0);  // off after the blinks
    EXPECT_TRUE(help.IsWaiting());
    // The blinking ended inside the loop, so a few frames of this wait have already passed; the
    // margins around 240 are therefore wider, 230 and then 244.
    Step(4 * 60 - 10);
    EXPECT_EQ(Outlined(), 0);
    Step(14);
    EXPECT_TRUE(help.IsBlinking());
}

TEST_F(HelpSelectTest, ATapDuringTheBlinkStopsItTurnsTheOutlineOffAndWaitsTheFirstDelayAgain) {
    HelpSelect help(*controller, config);
    help.ResetShowHelp();
    // Ten frames past the delay falls within the first 18-frame rise, so the outline is on when
    // the reset comes.
    Step(2 * 60 + 10);
    ASSERT_TRUE(help.IsBlinking());
    auto* hinted = help.HintedBrick();
    ASSERT_NE(hinted, nullptr);

    help.ResetShowHelp();  // what a tap on a needed brick does
    EXPECT_FALSE(help.IsBlinking());
    EXPECT_FALSE(hinted->IsOutlineEnabled());
    EXPECT_EQ(help.HintedBrick(), nullptr);
    // Blinking again by frame 121 proves that the short delay was used, not the 240-frame one.
    Step(2 * 60 - 2);
    EXPECT_FALSE(help.IsBlinking());
    Step(3);
    EXPECT_TRUE(help.IsBlinking());
}

TEST_F(HelpSelectTest, WithNoMatchingLooseBrickTheHintEndsWithoutBlinkingUntilTheNextRestart) {
    HelpSelect help(*controller, config);
    // This is a copy of the list, so clearing the controller's own leaves the entries to put back
    // later.
    auto loose = controller->InGameBricks;
    controller->InGameBricks.clear();
    help.ResetShowHelp();
    Step(2 * 60 + 2);
    EXPECT_FALSE(help.IsBlinking());
    EXPECT_FALSE(help.IsWaiting());  // ended, not polling
    Step(10 * 60);
    EXPECT_FALSE(help.IsBlinking());

    controller->InGameBricks = loose;
    help.ResetShowHelp();
    Step(2 * 60 + 2);
    EXPECT_TRUE(help.IsBlinking());
}

TEST_F(HelpSelectTest, TheHintIsOffWithAutoHelpOffAndAfterTheFifthCompletedModel) {
    struct Case {
        bool enabled;
        int completed;
        bool shows;
    };
    const Case cases[] = {{false, 0, false}, {true, 0, true}, {true, 4, true}, {true, 5, false}, {false, 5, false}};
    for (const Case& c : cases) {
        config.EnableAutoHelp = c.enabled;
        EXPECT_EQ(HelpSelect::IsHelpEnabled(config, c.completed), c.shows) << c.enabled << " " << c.completed;
        // A new object for each case keeps one case's timers from reaching the next.
        HelpSelect help(*controller, config);
        help.TryShowHelp(c.completed);
        Step(30 * 60);  // long enough for several hints
        // At frame 1800 the hint may be blinking or between two hints, so either state counts as
        // showing.
        EXPECT_EQ(help.HintedBrick() != nullptr || help.IsWaiting(), c.shows) << c.enabled << " " << c.completed;
        help.StopShowHelp();
        EXPECT_EQ(Outlined(), 0);
    }
}
