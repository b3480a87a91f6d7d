// The completion screen as the game builds it, driven headless: the order and timing of its
// pieces, the count-up, the x2 offer with its video, the badge merge and the banner switch.
#include <stdexcept>

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "application/toolkit/IdleBounce.h"
#include "application/toolkit/PreviewRotation.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/CompleteGameView.h"
#include "game/complete/CompleteGameViewAnimator.h"
#include "game/complete/CompletionScreenBuilder.h"
#include "game/complete/RewardMergeAnimation.h"
#include "game/ui/GameScreenBuilder.h"
#include "game/ui/GameUIController.h"
#include "game/ui/TimerComponent.h"
#include "support/AdsStack.h"
#include "support/EngineFixture.h"

using namespace Kestrum;
using namespace Kestrum::ApplicationState::GameState;
using Engine::GameObject;

namespace {

// Stands in for the game's sound link: it stores each requested sound in order and plays nothing.
// A request with a fixed pitch, or with a volume or pitch other than 1, fails the running test at
// once, so tests only need to look at the list.
class RecordingSound : public Infrastructure::Links::ISoundLink {
public:
    std::vector<Infrastructure::Links::GameSound> played;
    void Play(Infrastructure::Links::GameSound sound, bool randomPitch, float volume, float pitch) override {
        EXPECT_TRUE(randomPitch);
        EXPECT_EQ(volume, 1.0f);
        EXPECT_EQ(pitch, 1.0f);
        played.push_back(sound);
    }
};

// Holds a whole completion screen beside a game screen, a model camera, a model and confetti, all
// joined by hand in SetUp. Tests start the sequence through the controller, step it frame by frame
// and read the view and the animator. Frame counts assume 60 frames a second, so 0.5 s is 30
// steps.
class CompletionScreenTest : public Tests::EngineFixture {
protected:
    // The registry is emptied before anything registers, and the sound link is in place before the
    // two screens are built. The second half hands the controller and the animator the scene
    // objects they drive, which the tests keep pointers to.
    void SetUp() override {
        Infrastructure::Services::ServicesProvider::ClearForTests();
        ads.Register();
        EngineFixture::SetUp();
        StartAds();
        sound = std::make_shared<RecordingSound>();
        Infrastructure::Services::ServicesProvider::RegisterService<Infrastructure::Links::ISoundLink>(sound);

        game = UI::BuildGameScreen();
        // 75 seconds is what the end label must later show as 01:15.
        game.timer->SetSec(75.0f);
        screen = Complete::BuildCompletionScreen();
        auto* cameraObject = GameObject::Create("ModelCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        // The camera starts on the upper 60 % of the screen with a 40 degree view, so the widening
        // to the full screen and 50 degrees can be measured.
        camera->SetRect(Engine::Rect(0.0f, 0.4f, 1.0f, 0.6f));
        camera->SetFieldOfView(40.0f);
        model = GameObject::Create("Model");
        preview = model->AddComponent<Toolkit::PreviewRotation>();
        // Off to begin with, so a test can see that the end of the game turns it on.
        preview->SetEnabled(false);
        particles = GameObject::Create("Confetti")->AddComponent<Engine::ParticleSystem>();
        particles->bursts = {{0.0f, 10}};
        auto& c = *screen.controller;
        c.modelZoneCamera = camera;
        c.timer = game.timer;
        c.previewRotation = preview;
        c.endGameParticles = {particles};
        game.timer->textEndGameTimer = screen.timeLabel;
        screen.animator->model = Engine::Ref<Engine::Transform>(&model->transform(), model->Life());
    }
    // Undoes SetUp in reverse order: the engine goes first, while the advertisement services and
    // the registry are still there, then those two.
    void TearDown() override {
        EngineFixture::TearDown();
        Tests::AdsStack::Unregister();
        Infrastructure::Services::ServicesProvider::ClearForTests();
    }
    /// The advertisement manager with these members of its configuration (no lobby button delay unless given).
    void StartAds(const std::string& members = R"("bannerEnabled": false)") {
        // The given members come after the default delay of 0. A test that passes its own
        // lobbyButtonDelay therefore writes the key twice and relies on the later value winning.
        ads.Start(R"({"lobbyButtonDelay": 0, )" + members + "}");
        // A rewarded video takes time to load; waiting here lets a test open the offer without
        // loading steps of its own.
        ads.WaitUntilLoaded(Meta::Advertising::AdTypeKestrum::RewardedVideo);
    }
    /// A fresh engine and screen, for the next case of a test.
    void Restart() {
        // Everything taken from the old screen, such as a reference to its animator, is stale
        // after this and must be fetched again. The sound recorder is new too, so its list starts
        // empty. The advertisements are back on the default configuration, so a case that needs
        // another one calls StartAds afterwards.
        TearDown();
        SetUp();
    }
    // A missing reference gives -1, which fails the checks for 0 (hidden) and for 1 (grown in)
    // alike instead of crashing.
    float Scale(const Engine::Ref<Engine::Transform>& t) const { return t ? t->localScale().x : -1.0f; }
    const std::string& Amount(int i = 0) const {
        return screen.view->rewardsAmount[static_cast<std::size_t>(i)]->text();
    }

    Tests::AdsStack ads;
    std::shared_ptr<RecordingSound> sound;
    UI::GameScreen game;
    Complete::CompletionScreen screen;
    // Plain pointers into the current scene; each SetUp sets them again.
    Engine::Camera* camera = nullptr;
    GameObject* model = nullptr;
    Toolkit::PreviewRotation* preview = nullptr;
    Engine::ParticleSystem* particles = nullptr;
};

}  // namespace

// The frames add up as follows: 31 for the widening, 22 for the header, 22 for the reward item and
// 31 for the x2 button make 106. The delay of 1 s then keeps the lobby button away for about 60
// more, and its growth takes 30, which the last two steps (55 and 38) straddle.
TEST_F(CompletionScreenTest, WithTheOfferTheScreenWidensCountsUpSpinsTheStarAndShowsTheLobbyButtonAfterItsDelay) {
    StartAds(R"("bannerEnabled": false, "lobbyButtonDelay": 1)");
    auto& animator = *screen.animator;
    // The arguments are the reward, whether the x2 offer is made, and whether the new record label
    // shows.
    screen.controller->StartEndGame(60, true, true);

    // At once: the interface fades, the timer stops with its final time, the model may be turned.
    EXPECT_FALSE(game.timer->IsActive());
    EXPECT_EQ(screen.timeLabel->text(), "01:15");
    EXPECT_TRUE(preview->enabled());
    EXPECT_TRUE(screen.view->gameObject().activeSelf());
    EXPECT_TRUE(screen.view->newRecordLabelObject->activeSelf());
    EXPECT_FALSE(screen.view->rewardContainer->activeSelf());  // hidden until the view has widened
    EXPECT_EQ(Scale(animator.lobbyButton), 0.0f);
    EXPECT_FALSE(animator.congratulationContainer->gameObject().activeSelf());

    // The model view widens to the whole screen in 0.5 s, then the celebration and the reward.
    Step(30);
    EXPECT_NEAR(camera->rect().y, 0.0f, 1e-4f);
    EXPECT_NEAR(camera->rect().height, 1.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView(), 50.0f, 1e-3f);
    EXPECT_NEAR(game.gameCanvasGroup->alpha(), 0.0f, 1e-4f);
    EXPECT_TRUE(game.gameCanvasGroup->gameObject().activeSelf());  // faded, not hidden
    // The celebration and the reward appear on the frame after the widening has finished, hence
    // the single extra step.
    Step();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(screen.view->rewardContainer->activeSelf());
    EXPECT_TRUE(screen.view->doubleReward->activeSelf());
    EXPECT_FALSE(screen.view->singleReward->activeSelf());
    EXPECT_TRUE(screen.advertisementButton->gameObject().activeSelf());
    EXPECT_TRUE(animator.congratulationContainer->gameObject().activeSelf());

    // Header (0.35 s), then the count-up beside the reward item (0.35 s), then the x2 button (0.5 s).
    Step(22);
    EXPECT_NEAR(Scale(animator.headerTextContainer), 1.0f, 1e-4f);
    EXPECT_TRUE(screen.view->IsCounting());
    Step(22);
    EXPECT_NEAR(Scale(animator.rewardItem), 1.0f, 1e-4f);
    const float starBefore = animator.star->localEulerAngles().z;
    Step(31);
    EXPECT_NEAR(Scale(animator.advertisementButton), 1.0f, 1e-4f);
    // The angle wraps at 360, so the plain difference could mislead. At 6 degrees a frame, 31
    // frames turn the star by 186, which the remainder folds to -174; its size is still well over
    // 100.
    EXPECT_GT(std::abs(std::remainder(animator.star->localEulerAngles().z - starBefore, 360.0f)),
              100.0f);  // 360 degrees a second

    // The lobby button waits LobbyButtonDelay, grows in over 0.5 s, then idles.
    Step(55);
    EXPECT_EQ(Scale(animator.lobbyButton), 0.0f);
    Step(38);
    // The wide tolerance is needed because the idle bounce may already be changing the scale by
    // now.
    EXPECT_NEAR(Scale(animator.lobbyButton), 1.0f, 0.08f);
    EXPECT_TRUE(animator.lobbyButtonAnimator->enabled());
    EXPECT_EQ(Amount(0), "60");
    EXPECT_EQ(Amount(1), "60");
    EXPECT_EQ(Amount(2), "60");

    // After 3 s the finished model turns by itself.
    Step(3 * 60);
    EXPECT_TRUE(preview->IsAutoRotating());
}

TEST_F(CompletionScreenTest, WithoutTheOfferTheStarStaysAndTheLobbyButtonFollowsTheReward) {
    auto& animator = *screen.animator;
    screen.controller->StartEndGame(30, false, false);
    EXPECT_FALSE(screen.view->newRecordLabelObject->activeSelf());
    Step(31);
    EXPECT_TRUE(screen.view->singleReward->activeSelf());
    EXPECT_FALSE(screen.view->doubleReward->activeSelf());
    EXPECT_FALSE(screen.advertisementButton->gameObject().activeSelf());
    const float star = animator.star->localEulerAngles().z;
    Step(44);  // header and reward item
    EXPECT_NEAR(Scale(animator.rewardItem), 1.0f, 1e-4f);
    Step(32);  // with LobbyButtonDelay 0 the lobby button comes right after
    EXPECT_NEAR(Scale(animator.lobbyButton), 1.0f, 0.08f);
    // Without the offer the sequence leaves out the x2 button and the star's spin altogether, so
    // the button keeps its starting scale of 0.
    EXPECT_EQ(Scale(animator.advertisementButton), 0.0f);
    EXPECT_FLOAT_EQ(animator.star->localEulerAngles().z, star);
}

TEST_F(CompletionScreenTest, TheCountUpRisesWithTimeEndsOnTheRewardAndFlashesTheItemBackground) {
    struct Case {
        int reward;
        const char* halfWay;
    };
    // A reward of 0 is not a shortcut: it counts for the full duration, asks for its coin sounds
    // and flashes like a reward of 60, with the text staying at 0.
    for (const Case& c : {Case{60, "30"}, Case{0, "0"}}) {
        screen.controller->StartEndGame(c.reward, false, false);
        Step(31 + 21);  // widened, header in: the count-up starts
        ASSERT_TRUE(screen.view->IsCounting());
        // Half the duration in frames: seconds times 60, divided by 2. The fraction is cut off, so
        // the second half below gets two spare frames to finish.
        const int half = static_cast<int>(screen.view->GetRewardAnimationDuration() * 30.0f);
        Step(half);
        EXPECT_NEAR(std::stoi(Amount()), std::stoi(c.halfWay), 1) << c.reward;
        Step(half + 2);
        EXPECT_FALSE(screen.view->IsCounting());
        EXPECT_EQ(Amount(), std::to_string(c.reward));
        // A coin sound asked for in every frame of the count-up.
        EXPECT_NEAR(static_cast<double>(sound->played.size()), 2.0 * half + 1.0, 2.0) << c.reward;
        for (auto played : sound->played) EXPECT_EQ(played, Infrastructure::Links::GameSound::GetCoins);
        float brightest = 0.0f;  // the flash: up to full in 0.5 s and down again in 0.5 s
        // The flash takes 60 frames up and down. Sampling 64 catches both its peak and its return
        // to nothing, without knowing the exact frame of either.
        for (int i = 0; i < 64; ++i) {
            Step();
            brightest = std::max(brightest, screen.animator->rewardItemBackground->color().a);
        }
        EXPECT_NEAR(brightest, 1.0f, 0.01f) << c.reward;
        EXPECT_NEAR(screen.animator->rewardItemBackground->color().a, 0.0f, 0.01f) << c.reward;
        Restart();  // a fresh screen for the next case
    }
}

TEST_F(CompletionScreenTest, AWatchedVideoHidesTheOfferRaisesTheEventAndMergesTheBadges) {
    int viewed = 0;
    screen.view->OnAdvertisementViewed.Subscribe([&] { ++viewed; });
    screen.controller->StartEndGame(60, true, false);
    // Long enough for every piece to have come in: even with a delay of 1 s the lobby button is
    // fully grown by about frame 200.
    Step(200);

    screen.advertisementButton->onClick.Raise();
    ASSERT_TRUE(Tests::AdsStack::CloseHouseAd(false));  // closed early: nothing changes
    Step(5);
    EXPECT_EQ(std::get<std::string>(ads.analytics->parameters.front().at("Placement")), "level_award");
    EXPECT_EQ(ads.analytics->events.back(), "Video_Ads_Watch canceled");
    EXPECT_EQ(viewed, 0);
    EXPECT_TRUE(screen.advertisementButton->gameObject().activeSelf());

    // The cancelled video is used up, so the next request needs a newly loaded one.
    ASSERT_TRUE(ads.WaitUntilLoaded(Meta::Advertising::AdTypeKestrum::RewardedVideo));
    screen.promptConfirmButton->onClick.Raise();  // the not-enough-coins prompt asks for the same video
    ASSERT_TRUE(Tests::AdsStack::CloseHouseAd(true));
    ASSERT_TRUE(StepUntil([&] { return viewed > 0; }, 10));
    EXPECT_EQ(ads.analytics->events.back(), "Video_Ads_Watch watched");
    // Exactly one event: the cancelled video added none, and the watched one is not reported
    // twice.
    EXPECT_EQ(viewed, 1);
    EXPECT_FALSE(screen.advertisementButton->gameObject().activeSelf());
    // The doubled amount comes from outside; the screen only shows what it is given and does not
    // work out 2 x 60 itself.
    screen.controller->UpdateMergedRewardAmount(120);
    EXPECT_EQ(screen.view->mergedRewardAmount->text(), "120");

    auto& merge = *screen.merge;
    // The layout has to be off while the badges travel, since a layout group sets the positions of
    // its children.
    EXPECT_FALSE(merge.horizontalLayout->enabled());
    EXPECT_FALSE(merge.plusSign->activeSelf());
    EXPECT_FALSE(merge.mergedReward->activeSelf());
    Step(merge.moveTime * 60.0f + 2);
    EXPECT_NEAR(glm::distance(merge.leftReward->position(), merge.target->position()), 0.0f, 0.5f);
    EXPECT_NEAR(glm::distance(merge.rightReward->position(), merge.target->position()), 0.0f, 0.5f);
    EXPECT_TRUE(merge.mergeEffect->gameObject().activeSelf());
    // The merge effect fades in over 0.5 s, and the merged badge appears behind it by the time it
    // is at full strength.
    Step(31);
    EXPECT_NEAR(merge.mergeEffect->alpha(), 1.0f, 0.05f);
    EXPECT_TRUE(merge.mergedReward->activeSelf());
    Step(60 + 31);
    EXPECT_FALSE(merge.mergeEffect->gameObject().activeSelf());
    // The badge's glow is the last thing to fade; the merge counts as running until that is over.
    Step(61);
    EXPECT_NEAR(merge.mergedRewardGlow->alpha(), 0.0f, 0.02f);
    EXPECT_FALSE(merge.IsMerging());
}

TEST_F(CompletionScreenTest, TheBannerMovesToTheTopAsAMediumRectangleUnlessTheConfigurationSaysNo) {
    using Banner = Meta::Advertising::Banners::SmallBannerService;
    // SetUp has started the advertisements with the banner off, so they are started again here
    // with it on.
    StartAds(R"("bannerEnabled": true)");
    ASSERT_TRUE(StepUntil([] { return Banner::GetBannerVisible(); }, 120));
    auto& animator = *screen.animator;
    // Both positions are copied before the sequence starts, because the banner shifts the
    // containers relative to where they stood.
    const glm::vec2 header = animator.congratulationContainer->anchoredPosition();
    const glm::vec2 reward = animator.rewardContainer->anchoredPosition();
    screen.controller->StartEndGame(60, false, false);
    Step(32);
    EXPECT_EQ(Banner::GetAdSize(), Config::BannerSize::MediumRectangle);
    ASSERT_TRUE(StepUntil([] { return Banner::GetBannerVisible(); }, 120));  // the new view, once loaded
    EXPECT_EQ(Banner::GetAdPos(), Meta::Advertising::Network::BannerPosition::TopCenter);
    // No dpi reported: factor 1; the canvas scale of a 540 x 960 screen against 1080 x 1920 is 0.5.
    EXPECT_NEAR(animator.congratulationContainer->anchoredPosition().y, header.y - (250.0f / 0.5f + 60.0f), 0.01f);
    // The header moves down by 250 / 0.5 + 60 = 560 to clear the banner, while the reward moves up
    // by the margin of 60 alone.
    EXPECT_NEAR(animator.rewardContainer->anchoredPosition().y, reward.y + 60.0f, 0.01f);
    EXPECT_NEAR(model->transform().localPosition().y, -0.25f, 1e-5f);
    EXPECT_FALSE(animator.congratulationText->activeSelf());
    // 160 is the fallback when the device reports no density; it is the density at which one
    // density-independent pixel is one real pixel, hence the factor 1.
    EXPECT_FLOAT_EQ(Complete::CompleteGameViewAnimator::GetDeviceDpi(), 160.0f);

    Restart();
    // With the top banner switched off the banner keeps its thin size and its place at the bottom,
    // although the same end sequence runs.
    StartAds(R"("bannerEnabled": true, "enableMRecBannerTopOnComplete": false)");
    ASSERT_TRUE(StepUntil([] { return Banner::GetBannerVisible(); }, 120));
    screen.controller->StartEndGame(60, false, false);
    Step(32);
    EXPECT_EQ(Banner::GetAdSize(), Config::BannerSize::ThinBanner);
    EXPECT_EQ(Banner::GetAdPos(), Meta::Advertising::Network::BannerPosition::BottomCenter);
}
