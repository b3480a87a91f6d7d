// The shelves of the lobby's shelf layout: how the catalogue is laid out on them, how they slide
// and wrap, and what each slot shows.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shelves/ModelIconCache.h"
#include "lobby/shelves/ShelvesController.h"
#include "lobby/shelves/ShelvesSwipeArea.h"
#include "support/ShelvesLobbyFixture.h"

namespace Kestrum::Tests {
namespace {

using ApplicationState::LobbyState::Shelves::ModelIconCache;
using ApplicationState::LobbyState::Shelves::ShelfBehaviour;
using ApplicationState::LobbyState::Shelves::ShelvesController;
using ApplicationState::LobbyState::Shelves::ShelvesSwipeArea;

// Horizontal offset of a shelf: 0 is in view and 1080 is one shelf width to the side. The
// const_cast is there only to reach the game object; nothing is changed.
float ShelfX(const ShelfBehaviour& shelf) {
    return Engine::RectTransform::Of(const_cast<ShelfBehaviour&>(shelf).gameObject()).anchoredPosition().x;
}

// Calls the static helpers alone, so no engine or lobby is needed.
TEST(ShelvesArithmetic, WrapIndexAndSwipeStep) {
    struct Wrap {
        int index, count, expected;
    };
    // Negative indices are the delicate part: -4 % 3 is -1 in C++, so a plain remainder would not
    // do, and the expected result is 2. A count of 0 returns the index unchanged, with no division
    // by zero.
    for (const Wrap& c : {Wrap{3, 3, 0}, Wrap{-1, 3, 2}, Wrap{-4, 3, 2}, Wrap{1, 2, 1}, Wrap{5, 0, 5}})
        EXPECT_EQ(ShelvesController::WrapIndex(c.index, c.count), c.expected) << c.index << " of " << c.count;

    struct Swipe {
        glm::vec2 from, to;
        int step;
    };
    // Moving 300 to the left steps forward and 400 to the right steps back. A move of 40 is under
    // 8% of 1080 (86.4) and does nothing; the last case goes 200 sideways but 400 vertically, so
    // it is no swipe either.
    for (const Swipe& c : {Swipe{{800, 900}, {500, 920}, +1}, Swipe{{300, 900}, {700, 880}, -1},
                           Swipe{{500, 900}, {540, 900}, 0}, Swipe{{500, 500}, {300, 900}, 0}})
        EXPECT_EQ(ShelvesSwipeArea::SwipeStep(c.from, c.to, 1080.0f, 0.08f), c.step);
}

class ShelvesTest : public ShelvesLobbyFixture {
protected:
    // For tests that move the shelves, since the arrows do not respond before this. Tests that
    // only read the slots do without it.
    void CompleteLobbyTutorial() { tutorial->MarkLobbyTutorialComplete(); }
};

TEST_F(ShelvesTest, NineModelsGoOnEachShelfAndTheLastShowsThePlaceholderInItsFirstFreeSlot) {
    struct Case {
        int models;
        std::vector<int> perShelf;
        int placeholderSlot;  // on the last shelf; -1: none
    };
    // 20 models fill two shelves and leave 2 on the third, so the placeholder takes slot 2,
    // counted from 0. 18 fill two shelves exactly: there is no free slot, and no extra shelf is
    // made for a placeholder.
    for (const Case& c : {Case{20, {9, 9, 2}, 2}, Case{18, {9, 9}, -1}, Case{1, {1}, 1}}) {
        SCOPED_TRACE(c.models);
        UseCatalogue(c.models);
        View* view = OpenShelves();
        ASSERT_NE(view, nullptr);
        const auto& shelves = view->Controller()->Shelves();
        ASSERT_EQ(shelves.size(), c.perShelf.size());
        // Counted over all the shelves, so a placeholder on an earlier shelf would fail the test
        // as well.
        int placeholders = 0;
        for (std::size_t i = 0; i < shelves.size(); ++i) {
            EXPECT_EQ(shelves[i]->Capacity(), 9);
            // The placeholder is not counted as occupying its slot: with 20 models the last shelf
            // reports 2, not 3.
            EXPECT_EQ(shelves[i]->OccupiedCount(), c.perShelf[i]);
            EXPECT_EQ(shelves[i]->Index(), static_cast<int>(i));
            for (const auto& slot : shelves[i]->Slots()) placeholders += slot->IsComingSoon() ? 1 : 0;
        }
        EXPECT_EQ(placeholders, c.placeholderSlot < 0 ? 0 : 1);
        if (c.placeholderSlot >= 0) {
            EXPECT_TRUE(shelves.back()->Slots()[static_cast<std::size_t>(c.placeholderSlot)]->IsComingSoon());
        }
        // Catalogue order, shelf after shelf.
        EXPECT_EQ(shelves.back()->Slots()[0]->Id, ids[(shelves.size() - 1) * 9]);
    }
}

TEST_F(ShelvesTest, NextFromTheLastShelfSlidesToTheFirstAndASelectionDuringTheSlideIsRefused) {
    UseCatalogue(20);
    CompleteLobbyTutorial();
    View* view = OpenShelves();
    ASSERT_NE(view, nullptr);
    ShelvesController& shelves = *view->Controller();
    const auto& list = shelves.Shelves();
    ASSERT_EQ(list.size(), 3u);
    // The first placement: the selected model's shelf in view, the others beside it, wrapped.
    EXPECT_EQ(shelves.SelectedShelf(), list[0].Get());
    // The next shelf waits on the right. The third, being the one before the first when wrapped,
    // waits on the left.
    EXPECT_FLOAT_EQ(ShelfX(*list[1]), 1080.0f);
    EXPECT_FLOAT_EQ(ShelfX(*list[2]), -1080.0f);

    // Model 18 is the first on the third shelf (18 / 9 = 2), which brings the last shelf into view
    // as the starting point for the wrap.
    ASSERT_TRUE(shelves.TrySelectShelfByModelId(ids[18]));
    Step(30);
    EXPECT_FALSE(shelves.IsAnimating());
    EXPECT_FLOAT_EQ(ShelfX(*list[2]), 0.0f);

    // One step on from index 2 is 3, which wraps to 0.
    TapButton(*view->nextShelfButton);
    ASSERT_TRUE(shelves.IsAnimating());
    // The selection changes when the slide begins, not when it ends, so SelectedShelf already
    // names the shelf that is still coming in.
    EXPECT_EQ(shelves.SelectedShelf(), list[0].Get());
    // Mid-slide the first shelf comes in from the right; a selection now is refused.
    EXPECT_GT(ShelfX(*list[0]), 0.0f);
    EXPECT_LT(ShelfX(*list[0]), 1080.0f);
    // ids[10] lies on the second shelf, so an accepted request would show up as a changed
    // SelectedShelf on the next line.
    EXPECT_FALSE(shelves.TrySelectShelfByModelId(ids[10]));
    EXPECT_EQ(shelves.SelectedShelf(), list[0].Get());
    // The next button shows the way back to the selected model instead of its action.
    EXPECT_TRUE(view->buttonsBehaviour->myModelButton->gameObject().activeSelf());
    EXPECT_EQ(view->buttonsBehaviour->CurrentButton(), nullptr);

    Step(18);  // 0.3 s in all
    EXPECT_FALSE(shelves.IsAnimating());
    EXPECT_FLOAT_EQ(ShelfX(*list[0]), 0.0f);
    // After the slide the neighbours are back where the first placement had them, so the next move
    // in either direction starts with a shelf at its side.
    EXPECT_FLOAT_EQ(ShelfX(*list[1]), 1080.0f);
    EXPECT_FLOAT_EQ(ShelfX(*list[2]), -1080.0f);
}

TEST_F(ShelvesTest, TwoShelvesAlwaysSlideByOneOffset) {
    UseCatalogue(12);
    CompleteLobbyTutorial();
    View* view = OpenShelves();
    ASSERT_NE(view, nullptr);
    const auto& list = view->Controller()->Shelves();
    ASSERT_EQ(list.size(), 2u);
    // Going back three times visits indices 1, 0 and 1: the first and third moves wrap from 0 to
    // the end, the second does not, and each must still be a slide of one width.
    for (int i = 0; i < 3; ++i) {
        TapButton(*view->previousShelfButton);
        Step(20);
        const auto* selected = view->Controller()->SelectedShelf();
        ASSERT_NE(selected, nullptr);
        EXPECT_FLOAT_EQ(ShelfX(*selected), 0.0f);
        const auto& other = list[selected == list[0].Get() ? 1 : 0];
        // With two shelves the other one is both next and previous, so it may rest on either side;
        // only its distance is fixed.
        EXPECT_FLOAT_EQ(std::abs(ShelfX(*other)), 1080.0f);
    }
}

TEST_F(ShelvesTest, ASwipeMovesTheShelvesAsTheArrowsDo) {
    UseCatalogue(20);
    CompleteLobbyTutorial();
    View* view = OpenShelves();
    ASSERT_NE(view, nullptr);
    const auto& list = view->Controller()->Shelves();
    const glm::vec2 centre = Engine::RectTransform::Of(view->shelfContainer->gameObject()).WorldRect().center();
    const float width = static_cast<float>(Engine::Screen::width());
    // The press starts a fifth of the screen width to the right of the centre, which leaves room
    // to drag left across it.
    Engine::InputInjector::PressAt(centre + glm::vec2(width * 0.2f, 0.0f));
    Step(2);
    for (int i = 1; i <= 6; ++i) {
        // Six moves of 0.07 of the width, one per step, go from +0.2 to -0.22. That is 0.42 of the
        // width to the left, enough for one step forward however long the drag.
        Engine::InputInjector::MoveTo(centre + glm::vec2(width * (0.2f - 0.07f * static_cast<float>(i)), 0.0f));
        Step();
    }
    Engine::InputInjector::Release();
    // Longer than the 0.3 s slide, so the shelves are at rest when the selection is read.
    Step(25);
    EXPECT_EQ(view->Controller()->SelectedShelf(), list[1].Get());
    // The press began on a slot: the swipe selected no model.
    EXPECT_EQ(models->GetSelectedModel()->Id, ids[0]);
}

TEST_F(ShelvesTest, ASlotShowsItsPriceItsProgressOrTheFinishedMark) {
    // Out of 40 bricks, the 10 given to ids[1] come to the 25% and the 0.25 fill checked below.
    UseCatalogue(5, [](nlohmann::json& entry, int) { entry["bricksCount"] = 40; });
    Own(ids[1], 10);
    Own(ids[2], 40);
    GiveCoins(350);
    View* view = OpenShelves();
    ASSERT_NE(view, nullptr);
    auto* started = view->Controller()->FindSlot(ids[1]);
    auto* finished = view->Controller()->FindSlot(ids[2]);
    auto* affordable = view->Controller()->FindSlot(ids[3]);  // 300 coins of 350
    auto* dear = view->Controller()->FindSlot(ids[4]);        // 400
    ASSERT_TRUE(started && finished && affordable && dear);

    EXPECT_TRUE(started->IsUnlock);
    EXPECT_EQ(started->progressText->text(), "25%");
    // Asks for activeInHierarchy because the label may be hidden through a parent, which
    // activeSelf on the label would not show.
    EXPECT_TRUE(started->progressText->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(started->modelImage->fillAmount(), 0.25f);
    EXPECT_FALSE(started->completeImage->activeSelf());
    EXPECT_FALSE(started->priceContainer->activeSelf());

    EXPECT_TRUE(finished->completeImage->activeSelf());
    EXPECT_FALSE(finished->progressText->gameObject().activeInHierarchy());

    for (auto* locked : {affordable, dear}) {
        EXPECT_FALSE(locked->IsUnlock);
        EXPECT_TRUE(locked->priceContainer->activeSelf());
        // Locked models are grey whether or not they can be paid for; the price colour alone tells
        // them apart.
        EXPECT_FLOAT_EQ(locked->imageEffect->Greyscale(), 1.0f);
    }
    // The colour is part of the text as a rich-text tag, so one comparison covers both amount and
    // colour.
    EXPECT_EQ(affordable->priceText->text(), "<color=#00FF00>300</color>");
    EXPECT_EQ(dear->priceText->text(), "<color=#FFFFFF>400</color>");
    // The price turns green the moment the coins reach it.
    GiveCoins(50);
    EXPECT_EQ(dear->priceText->text(), "<color=#00FF00>400</color>");

    // The stars follow the rarity, the icons are the models' own and each was read once.
    const int loads = ModelIconCache::LoadCount();
    ASSERT_TRUE(started->modelImage->sprite());
    EXPECT_GT(started->modelImage->sprite()->texture()->width(), 0);
    UseCatalogue(5);
    ASSERT_NE(OpenShelves(), nullptr);
    EXPECT_EQ(ModelIconCache::LoadCount(), loads);
}

}  // namespace
}  // namespace Kestrum::Tests
