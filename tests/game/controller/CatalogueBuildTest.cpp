// Every catalogue model played headless from a random stored progress to the end, through
// TryPickBrick, as a player who has built some of it and comes back would. The catalogue is
// played in four shares that run side by side (every fourth model each).
#include <random>

#include "game/model/GameModel.h"
#include "game/model/ModelBricksGroup.h"
#include "support/GameSceneFixture.h"

using Kestrum::ApplicationState::GameState::Bricks::GameBrick;
using Kestrum::Tests::GameSceneFixture;

namespace {

constexpr int Shares = 4;

class CatalogueBuildTest : public GameSceneFixture, public ::testing::WithParamInterface<int> {};

/// A progress as the game stores one: every brick of the groups before a random group, then a
/// random part of that group, in build order.
std::vector<int> RandomProgress(const std::vector<GameBrick*>& bricks, std::mt19937& random) {
    std::vector<int> progress;
    if (bricks.empty()) return progress;
    std::size_t cut = std::uniform_int_distribution<std::size_t>(0, bricks.size() - 1)(random);
    const auto* group = bricks[cut]->ModelBricksGroup();
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        if (bricks[i]->ModelBricksGroup() != group) {
            if (i < cut) progress.push_back(bricks[i]->ModelID());
            continue;
        }
        if (std::bernoulli_distribution(0.5)(random)) progress.push_back(bricks[i]->ModelID());
    }
    return progress;
}

}  // namespace

TEST_P(CatalogueBuildTest, EveryModelBuildsToTheEndFromARandomStoredProgress) {
    storage->SetInt("tutorial_completed", 1);
    tutorial = std::make_unique<Kestrum::Features::Tutorial::TutorialService>(*storage);
    Kestrum::Features::Tutorial::TutorialService::SetInstance(tutorial.get());
    auto& models = MakeModels();
    const auto catalogue = models.AllModelsItemEntitiesList();
    ASSERT_GE(catalogue.size(), 12u);
    for (std::size_t index = static_cast<std::size_t>(GetParam()); index < catalogue.size(); index += Shares) {
        const auto& entity = catalogue[index];
        const int id = entity.Id;
        const auto* parameters = entity.GetComponent<Kestrum::Meta::Models::ModelParametersComponent>();
        ASSERT_NE(parameters, nullptr);
        const unsigned seed = static_cast<unsigned>(id) * 7919u;
        SCOPED_TRACE(parameters->Data.name + " (seed " + std::to_string(seed) + ")");

        // The stored progress is made from a first look at the model.
        models.SetModelSelected(id);
        models.SetModelProgress(id, {});
        auto* first = &StartGame();
        ASSERT_NE(first->GameModel(), nullptr);
        std::mt19937 random(seed);
        const std::vector<int> progress = RandomProgress(first->GameModel()->GetBuildingBricks(), random);
        const int buildingBricks = static_cast<int>(first->GameModel()->GetBuildingBricks().size());
        EXPECT_EQ(parameters->Data.bricksCount, buildingBricks);
        ResetScene();

        models.SetModelSelected(id);
        models.SetModelProgress(id, progress);
        auto& game = StartGame();
        ASSERT_NE(game.GameModel(), nullptr);
        EXPECT_EQ(game.GetCurrentBricksCount(), static_cast<int>(progress.size()));
        EXPECT_EQ(game.MaxBricks(), buildingBricks);
        int installed = 0;
        for (auto* brick : game.GameModel()->GetBuildingBricks()) installed += brick->Installed() ? 1 : 0;
        EXPECT_EQ(installed, static_cast<int>(progress.size()));

        const int offers = BuildToTheEnd(60000);
        EXPECT_EQ(offers, buildingBricks - static_cast<int>(progress.size()));
        EXPECT_TRUE(game.GameModel()->IsCompleted());
        EXPECT_EQ(game.GetCurrentBricksCount(), buildingBricks);
        EXPECT_TRUE(game.InGameBricks.empty());
        EXPECT_EQ(static_cast<int>(models.GetModelProgress(id).size()), buildingBricks);
        EXPECT_EQ(completion->calls, 1);
        ResetScene();
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, CatalogueBuildTest, ::testing::Range(0, Shares));
