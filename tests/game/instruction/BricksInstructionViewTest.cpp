// The instruction panel: texts and bar, the idle outline's pulses and fades, and the cell count.
#include <memory>

#include <gtest/gtest.h>

#include "application/localization/LocalizationManager.h"
#include "application/localization/LocalizeText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/bricks/GameBrick.h"
#include "game/instruction/BrickInstructionCellView.h"
#include "game/instruction/BricksInstructionView.h"
#include "game/progress/BuildingStage.h"
#include "support/UiFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::ApplicationState::GameState;
using Instruction::BrickInstructionCellView;
using Instruction::BricksInstructionView;

class BricksInstructionViewTest : public UiFixture {
protected:
    // Wires a whole panel by hand, with an empty bar and one cell. Without an outline,
    // outlineImage is left null, which the view has to cope with.
    BricksInstructionView* MakePanel(bool withOutline) {
        auto* root = Make("Panel", nullptr, {0, 1}, {0, 1}, {0, 0}, {400, 120});
        auto* bar = Make("Bar", root, {0, 0}, {1, 0}, {0, 10}, {0, 20})->gameObject().AddComponent<Engine::Image>();
        // The fill amount that the tests read as progress belongs to this image type.
        bar->SetType(Engine::Image::Type::Filled);
        bar->SetFillAmount(0.0f);
        auto* current =
            Make("Current", root, {0, 0}, {0, 0}, {0, 0}, {50, 30})->gameObject().AddComponent<Engine::Text>();
        auto* goal = Make("Goal", root, {0, 0}, {0, 0}, {0, 0}, {50, 30})->gameObject().AddComponent<Engine::Text>();
        auto* cellObject = Make("Cell", root, {0, 0}, {0, 0}, {0, 0}, {100, 100});
        auto* cell = cellObject->gameObject().AddComponent<BrickInstructionCellView>();
        cell->brickImage =
            Make("Picture", cellObject, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject().AddComponent<Engine::RawImage>();
        cell->countText =
            Make("Count", cellObject, {0, 0}, {1, 0}, {0, 0}, {0, 30})->gameObject().AddComponent<Engine::Text>();
        auto* colorName = Make("ColorName", root, {0, 0}, {1, 0}, {0, 0}, {0, 30});
        colorName->gameObject().AddComponent<Engine::Text>();
        cell->colorNameLabel = colorName->gameObject().AddComponent<Infrastructure::Localization::LocalizeText>();
        Engine::Image* outline = nullptr;
        if (withOutline)
            outline = Make("Outline", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject().AddComponent<Engine::Image>();
        // The settings are made before the panel wakes, as a scene sets them.
        root->gameObject().SetActive(false);
        auto* panel = root->gameObject().AddComponent<BricksInstructionView>();
        panel->progressImage = bar;
        panel->currentProgressText = current;
        panel->goalProgressText = goal;
        panel->baseInstructionCell = cell;
        panel->outlineImage = outline;
        // Waking comes last, once every reference is set, so the view never starts with half its
        // fields null.
        root->gameObject().SetActive(true);
        return panel;
    }

    /// A kind with `count` model bricks still to place.
    std::shared_ptr<Progress::BuildingBrick> Kind(int count) {
        auto kind = std::make_shared<Progress::BuildingBrick>("Brick2x4SolidRed");
        // Each model brick gets an object of its own. The cell's count is the length of this list,
        // so a test places a brick by removing an entry.
        for (int i = 0; i < count; ++i)
            kind->modelBricks.emplace_back(Engine::GameObject::Create("Spot")->AddComponent<Bricks::GameBrick>());
        return kind;
    }

    // Turns seconds into a number of steps at 60 a second: 0.25 s gives 15 and 10 s gives 600.
    // Callers cut the result to an int and often add a few steps, so that a check does not fall
    // exactly on a boundary.
    static float Seconds(float s) { return s * 60.0f; }
};

TEST_F(BricksInstructionViewTest, NoBricksInstalledShowsZeroOverTheTotalAndAnEmptyBar) {
    auto* panel = MakePanel(true);
    // MakePanel leaves the bar at 0, so it is moved away first; otherwise the check for 0 would
    // pass even if the update did nothing.
    panel->progressImage->SetFillAmount(0.7f);
    panel->UpdateProgress(0, 40);
    EXPECT_EQ(panel->currentProgressText->text(), "0");
    EXPECT_EQ(panel->goalProgressText->text(), "/40");
    // The texts are right at once, while the bar is given half a second to reach its value.
    Step(30);
    EXPECT_FLOAT_EQ(panel->progressImage->fillAmount(), 0.0f);
    panel->UpdateProgress(10, 40);
    Step(30);
    // 10 of 40 bricks is a quarter.
    EXPECT_FLOAT_EQ(panel->progressImage->fillAmount(), 0.25f);
    // A model without bricks never divides by zero.
    panel->UpdateProgress(0, 0);
    Step(30);
    EXPECT_FLOAT_EQ(panel->progressImage->fillAmount(), 0.0f);
}

TEST_F(BricksInstructionViewTest, ProgressDuringAPulseFadesTheOutlineAndWaitsTheFullDelayAgain) {
    auto* panel = MakePanel(true);
    EXPECT_FALSE(panel->outlineImage->enabled()) << "the outline starts hidden";
    panel->SetBricks({{Kind(2), nullptr}});
    Step(static_cast<int>(Seconds(10.0f)) + 2);
    ASSERT_TRUE(panel->outlineImage->enabled()) << "the first pulse after 10 s";
    // Goes 20 steps into the pulse so that the outline has an alpha to fade from; the later
    // comparison needs a value clearly above 0.
    Step(20);
    float alpha = panel->outlineImage->color().a;
    ASSERT_GT(alpha, 0.1f);
    EXPECT_EQ(panel->outlineImage->color().r, 1.0f) << "red by default";

    panel->UpdateProgress(1, 40);
    // 15 steps are half of the fade, so the outline must be fainter but not yet hidden.
    Step(static_cast<int>(Seconds(0.25f)));
    EXPECT_LT(panel->outlineImage->color().a, alpha) << "fading out";
    EXPECT_TRUE(panel->outlineImage->enabled());
    // Brings the total to 32 steps since the progress, just past the 30 that the fade takes.
    Step(static_cast<int>(Seconds(0.25f)) + 2);
    EXPECT_FALSE(panel->outlineImage->enabled()) << "gone after 0.5 s";
    // Counted from the end of the fade, this stops after about 590 steps, short of the 600 of the
    // full delay. The next 24 steps cross it. A delay counted from the progress itself would
    // already have ended here and shown the outline.
    Step(static_cast<int>(Seconds(9.8f)));
    EXPECT_FALSE(panel->outlineImage->enabled()) << "no pulse before the full delay";
    Step(static_cast<int>(Seconds(0.4f)));
    EXPECT_TRUE(panel->outlineImage->enabled()) << "the next pulse 10 s after the fade";
    // Three pulses end at alpha 0 with the outline hidden.
    Step(static_cast<int>(Seconds(3.6f)) + 4);
    EXPECT_FALSE(panel->outlineImage->enabled());
}

TEST_F(BricksInstructionViewTest, TheCellShowsTheFirstKindStillNeededAndKeepsItsLastCountWhenNoneIsLeft) {
    auto* panel = MakePanel(true);
    auto kind = Kind(2);
    auto next = Kind(5);
    panel->SetBricks({{kind, nullptr}, {next, nullptr}});
    auto* cell = panel->baseInstructionCell.Get();
    EXPECT_EQ(cell->countText->text(), "x2") << "the first kind of the step";
    // The panel holds the same shared kind, so the removal reaches its data directly, but the text
    // is checked only after UpdateCells.
    kind->modelBricks.pop_back();
    panel->UpdateCells();
    EXPECT_EQ(cell->countText->text(), "x1");
    kind->modelBricks.pop_back();
    panel->UpdateCells();
    EXPECT_EQ(cell->countText->text(), "x5") << "the first kind is done: the next one still needed";
    next->modelBricks.clear();
    panel->UpdateCells();
    // With both kinds used up there is nothing to switch to, so the text stays as it was and
    // IsComplete is what tells that the step is done.
    EXPECT_EQ(cell->countText->text(), "x5");
    EXPECT_TRUE(cell->IsComplete());
    cell->SetData(nullptr);
    EXPECT_TRUE(cell->IsComplete()) << "absent data is ignored";
    panel->SetBricks({{Kind(3), nullptr}});
    // New bricks make a completed cell active again, so completion belongs to the current step and
    // not to the cell for good.
    EXPECT_FALSE(cell->IsComplete());
    EXPECT_EQ(cell->countText->text(), "x3");
    // A step that starts with its first kind already placed shows the next one.
    panel->SetBricks({{Kind(0), nullptr}, {Kind(4), nullptr}});
    EXPECT_EQ(cell->countText->text(), "x4");
}

TEST_F(BricksInstructionViewTest, TheCellNamesTheColourInThePlayersLanguage) {
    using Infrastructure::Localization::LocalizationManager;
    // The language is static state shared by all tests. It is reset before use and again at the
    // end, so that neither an earlier test nor this one decides what another sees.
    LocalizationManager::ResetForTests();
    LocalizationManager::Initialize("English");
    auto* panel = MakePanel(true);
    auto* label = panel->baseInstructionCell->colorNameLabel.Get();
    panel->SetBricks({{Kind(2), nullptr, "DarkRed"}});
    Step(1);
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_EQ(label->shownText(), "Dark red");
    // Only the language changes here, with no new SetBricks or UpdateCells: the label has to
    // follow by itself within a step.
    LocalizationManager::SetLanguage("German");
    Step(1);
    EXPECT_EQ(label->shownText(), "Dunkelrot");
    panel->SetBricks({{Kind(1), nullptr, "LightGray"}});
    Step(1);
    EXPECT_EQ(label->shownText(), "Hellgrau");
    // A colour the library lacks is not named at all (the brick shows magenta).
    panel->SetBricks({{Kind(1), nullptr, "Chartreuse"}});
    Step(1);
    // The label's object is switched off, so the previous colour's name cannot stay on screen
    // beside a brick of another colour.
    EXPECT_FALSE(label->gameObject().activeSelf());
    LocalizationManager::ResetForTests();
}

TEST_F(BricksInstructionViewTest, APanelWithoutAnOutlineUpdatesAndNeverPulses) {
    auto* panel = MakePanel(false);
    panel->SetBricks({{Kind(1), nullptr}});
    panel->UpdateProgress(3, 12);
    EXPECT_EQ(panel->currentProgressText->text(), "3");
    EXPECT_EQ(panel->goalProgressText->text(), "/12");
    // 630 steps run past the 10 s delay, so the moment at which a pulse would begin has been
    // reached with a null outline. The bar has long settled at 3 of 12, a quarter.
    Step(static_cast<int>(Seconds(10.5f)));
    EXPECT_FLOAT_EQ(panel->progressImage->fillAmount(), 0.25f);
    EXPECT_FALSE(panel->HintRunning()) << "the wait ends for good without an outline";
}

TEST_F(BricksInstructionViewTest, HidingStopsTheHint) {
    auto* panel = MakePanel(true);
    panel->SetBricks({{Kind(1), nullptr}});
    // About 12 steps into the first pulse, so that Hide meets a hint in the middle of its work
    // rather than one still waiting.
    Step(static_cast<int>(Seconds(10.2f)));
    ASSERT_TRUE(panel->outlineImage->enabled());
    panel->Hide();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // Checked without another step: the hint has stopped by the time Hide returns.
    EXPECT_FALSE(panel->HintRunning());
}

}  // namespace
}  // namespace Kestrum::Tests
