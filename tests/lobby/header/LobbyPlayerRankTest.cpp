// The player's rank in both lobby headers: the bar under the header from the second rank on,
// drawn over the lobby's screens and bar, and a rank-up not yet celebrated plays there.
#include <memory>

#include "application/localization/LocalizationManager.h"
#include "application/services/ServicesProvider.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "lobby/builders/LobbyHeaderBuilder.h"
#include "meta/rank/PlayerRankProgressBarView.h"
#include "meta/rank/PlayerRankService.h"
#include "meta/rank/PlayerRankView.h"
#include "support/GameServicesFixture.h"

using namespace Kestrum;
using namespace Kestrum::Features::PlayerRank;

namespace {

// Builds each lobby header on an overlay canvas of order 10 and reads the rank view found inside
// it. The rank service is made from a stored state and registered before the header is built, so
// the view starts from that state. Each header is built twice: once with the rank settled, and
// once after a further set has completed the rank with no view to celebrate it.
class LobbyPlayerRankTest : public Tests::GameServicesFixture {
protected:
    // The service was built on the base fixture's storage, converter and analytics, so it is
    // released before the base takes those down.
    void TearDown() override {
        rank.reset();
        GameServicesFixture::TearDown();
    }
    // The stored text must be written before the service is constructed, so that the service
    // starts from it. A second call registers a fresh service, which undoes the rank-up of the
    // previous round.
    void MakeRank(const std::string& stored) {
        storage->SetString(PlayerRankService::PlayerRangStorageKey, stored);
        rank = std::make_shared<PlayerRankService>(
            *plainConverter, *storage,
            std::vector<RankData>{{"ui_rank_name_1", "Textures/RankIcons/Rank01", {0, 1}},
                                  {"ui_rank_name_2", "Textures/RankIcons/Rank02", {1, 4}},
                                  {"ui_rank_name_3", "Textures/RankIcons/Rank03", {2, 4}}},
            nullptr, analytics.get());
        Infrastructure::Services::ServicesProvider::RegisterService<IPlayerRankService>(rank);
    }
    std::shared_ptr<PlayerRankService> rank;
};

TEST_F(LobbyPlayerRankTest, BothHeadersShowTheBarFromTheSecondRankOverTheLobbyAndPlayAPendingRankUp) {
    Infrastructure::Localization::LocalizationManager::Initialize("English");
    using Build = Engine::GameObject* (*)(Engine::Transform*);
    for (Build build : {Build(ApplicationState::LobbyState::Builders::BuildHeaderVariantA),
                        Build(ApplicationState::LobbyState::Builders::BuildHeaderVariantB)}) {
        MakeRank(R"({"CurrentRankIndex":1,"SetsCollectedForCurrentRank":3,"TotalSets":4})");
        auto* overlay = Engine::GameObject::Create("Overlay");
        Toolkit::UiKit::ScreenCanvas(*overlay, 10);
        auto* header = build(&overlay->transform());
        auto* view = header->GetComponentInChildren<PlayerRankView>(true);
        ASSERT_NE(view, nullptr);
        auto* canvas = view->gameObject().GetComponent<Engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // The view has a canvas with its own sorting order, so its place does not depend on its
        // position among the header's children.
        EXPECT_TRUE(canvas->overrideSorting());
        EXPECT_GT(canvas->sortingOrder(), 10) << "over the header and the navigation bar";
        EXPECT_LT(canvas->sortingOrder(), 20) << "under the windows";
        Step();
        EXPECT_EQ(view->ShownState(), PlayerRankStateUI::Default);
        ASSERT_TRUE(view->_progressBarView->gameObject().activeInHierarchy());
        // The stored state has 3 sets collected towards the second rank, whose entry asks for 4: 3
        // / 4 is 75%.
        EXPECT_EQ(view->_progressBarView->percentText->text(), "75%");

        // A rank-up that no completion screen took is celebrated in the lobby.
        rank->AddCompletedSet();
        // The first header goes before a new one is built, so the rank-up has to be picked up by a
        // view that did not exist when it happened. The old view pointer is not used after this.
        Engine::Destroy(overlay);
        Step();
        overlay = Engine::GameObject::Create("Overlay");
        Toolkit::UiKit::ScreenCanvas(*overlay, 10);
        view = build(&overlay->transform())->GetComponentInChildren<PlayerRankView>(true);
        ASSERT_TRUE(StepUntil([&] { return view->CanContinue(); }, 600));
        // The fourth set fills the second rank, 3 + 1 = 4, so the third rank's name shows, in the
        // English chosen at the start.
        EXPECT_EQ(view->_rangNameText->text(), "Builder");
        Engine::Destroy(overlay);
        Step();
    }
}

}  // namespace
