// The colour symbols in the real game scene: with the setting on, loose bricks and ghosts show
// their family's symbol and bricks put into the model do not; turning the setting off in the
// middle of a game takes the symbols away at once.
#include <gtest/gtest.h>

#include "application/settings/SettingsManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/bricks/BricksMaterialsPool.h"
#include "game/picking/PlayModel.h"
#include "support/PlayableSceneFixture.h"

namespace Kestrum::Tests {
namespace {

using ApplicationState::GameState::Bricks::BricksMaterialsPool;
using Infrastructure::Settings::SettingsManager;

class ColorSymbolsInGameTest : public PlayableSceneFixture {
protected:
    void SetUp() override {
        PlayableSceneFixture::SetUp();
        BricksMaterialsPool::Instance().ClearForTests();
        settings = std::make_shared<SettingsManager>(*storage, Infrastructure::Settings::InputType::TapAndDrag);
        Infrastructure::Services::ServicesProvider::RegisterService<SettingsManager>(settings);
        settings->ColorSymbols.SetValue(true);
        StartPlayableGame(PlayModelText);
    }
    void TearDown() override {
        PlayableSceneFixture::TearDown();
        BricksMaterialsPool::Instance().ClearForTests();
    }

    /// The strength of the symbol the brick's renderer shows (0: none).
    static float Symbol(GameBrick& brick) {
        auto* renderer = brick.MainRenderer();
        auto material = renderer ? renderer->sharedMaterial() : nullptr;
        return material && material->GetTexture("_MarkTex") ? material->GetFloat("_MarkStrength") : 0.0f;
    }

    std::shared_ptr<SettingsManager> settings;
};

TEST_F(ColorSymbolsInGameTest, LooseBricksAndGhostsShowTheSymbolsAndTheModelDoesNot) {
    ASSERT_FALSE(scene.controller->InGameBricks.empty());
    for (auto& brick : scene.controller->InGameBricks) {
        if (brick) {
            EXPECT_EQ(Symbol(*brick), 1.0f) << brick->ColoredID() << " lies in the box without its symbol";
        }
    }
    const auto ghosts = scene.picking->CurrentModelBricks();
    ASSERT_FALSE(ghosts.empty());
    for (const auto& ghost : ghosts) {
        if (ghost) {
            EXPECT_EQ(Symbol(*ghost), 1.0f) << ghost->ColoredID() << " shows as a ghost without its symbol";
        }
    }

    // A needed brick tapped flies into the model and becomes a plain model brick.
    GameBrick* needed = nullptr;
    for (auto& brick : scene.controller->InGameBricks)
        if (brick && scene.controller->GetPickingBrick(brick->ColoredID())) needed = brick.Get();
    ASSERT_NE(needed, nullptr);
    const int installedBefore = scene.controller->GetCurrentBricksCount();
    Tap(*needed);
    ASSERT_TRUE(StepUntil([&] { return scene.controller->GetCurrentBricksCount() > installedBefore; }, 300));
    int installed = 0;
    for (GameBrick* brick : scene.controller->GameModel()->GetBuildingBricks()) {
        if (!brick->Installed()) continue;
        ++installed;
        EXPECT_EQ(Symbol(*brick), 0.0f) << brick->ColoredID() << " shows a symbol in the model";
    }
    EXPECT_GT(installed, 0);

    // Off in the settings window while playing: gone from the box at once.
    settings->ColorSymbols.SetValue(false);
    for (auto& brick : scene.controller->InGameBricks) {
        if (brick) {
            EXPECT_EQ(Symbol(*brick), 0.0f);
        }
    }
}

}  // namespace
}  // namespace Kestrum::Tests
