// The player's rank on the completion screen: it starts once the lobby button has grown in, and
// a rank-up celebration takes every press (the way back to the lobby too) until Continue closes it.
#include <memory>

#include "application/localization/LocalizationManager.h"
#include "application/services/ServicesProvider.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/CompleteGameViewAnimator.h"
#include "game/complete/CompletionScreenBuilder.h"
#include "meta/rank/PlayerRankService.h"
#include "meta/rank/PlayerRankView.h"
#include "support/GameServicesFixture.h"

using namespace Kestrum;
using namespace Kestrum::Features::PlayerRank;

namespace {

class CompletionRankUpTest : public Tests::GameServicesFixture {
protected:
    void TearDown() override {
        rank.reset();
        GameServicesFixture::TearDown();
    }
    void Tap(Engine::Component& target) {
        Engine::InputInjector::Tap(Engine::RectTransform::Of(target.gameObject()).WorldRect().center());
        Step(3);
    }

    std::shared_ptr<PlayerRankService> rank;
};

TEST_F(CompletionRankUpTest, TheCelebrationFollowsTheLobbyButtonAndHoldsItUntilContinueIsPressed) {
    rank = std::make_shared<PlayerRankService>(
        *plainConverter, *storage,
        std::vector<RankData>{{"ui_rank_name_1", "", {0, 1}}, {"ui_rank_name_2", "", {1, 2}}}, nullptr,
        analytics.get());
    Infrastructure::Services::ServicesProvider::RegisterService<IPlayerRankService>(rank);
    Infrastructure::Localization::LocalizationManager::Initialize("English");
    auto screen = ApplicationState::GameState::Complete::BuildCompletionScreen();
    int leaves = 0;
    screen.lobbyButton->onClick.Subscribe([&] { ++leaves; });
    int closed = 0;
    auto closing = PlayerRankView::OnRankUpClosed.Subscribe([&] { ++closed; });
    Step();

    rank->AddCompletedSet();  // as the game controller does before it opens the screen
    screen.controller->StartEndGame(60, false, true);
    auto* animator = screen.animator;
    ASSERT_TRUE(StepUntil([&] { return screen.playerRank->gameObject().activeSelf(); }, 600));
    EXPECT_TRUE(animator->lobbyButtonAnimator->enabled()) << "the rank comes after the lobby button";
    Step();
    EXPECT_EQ(screen.playerRank->ShownState(), PlayerRankStateUI::RankUp);

    // Once the backdrop is in, the way back is covered.
    ASSERT_TRUE(StepUntil([&] { return screen.playerRank->_backgroundImage->gameObject().activeSelf(); }, 120));
    Tap(*screen.lobbyButton);
    EXPECT_EQ(leaves, 0);
    ASSERT_TRUE(StepUntil([&] { return screen.playerRank->CanContinue(); }, 600));
    Tap(*screen.lobbyButton);
    EXPECT_EQ(leaves, 0);

    Tap(*screen.playerRank->_continueButton);
    EXPECT_EQ(closed, 1);
    Step(60);
    Tap(*screen.lobbyButton);
    EXPECT_EQ(leaves, 1);
    PlayerRankView::OnRankUpClosed.Unsubscribe(closing);
}

}  // namespace
