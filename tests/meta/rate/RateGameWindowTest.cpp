// The rate prompt: stars fill up to the one tapped; four or five go on to the store (here, with
// no in-app review, its page through the platform), fewer just close; either way the player is
// not asked again. "Later" closes and stores nothing.
#include <gtest/gtest.h>

#include "application/windows/WindowService.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "meta/rate/RateGameWindow.h"
#include "support/LobbySceneFixture.h"

namespace Kestrum::Tests {
namespace {

using Infrastructure::Windows::WindowType;
using Meta::Rate::RateGameWindow;

class RateGameWindowTest : public LobbySceneFixture {
protected:
    // Returns null if the lobby doesn't open or the window shown isn't a RateGameWindow, so each
    // test asserts the result before using it.
    RateGameWindow* Open() {
        // The list of requested addresses is kept by the application class and not by this
        // fixture, so it is emptied before each opening.
        Engine::Application::ClearRequestedUrls();
        MakeWindows();
        if (!OpenLobby()) return nullptr;
        auto* window = dynamic_cast<RateGameWindow*>(windows->ShowWindow(WindowType::RateGame));
        Step(30);
        return window;
    }
    // Gives the closing 20 frames and then searches the world by type. The pointer from Open()
    // must not be used after this, since the window may be destroyed.
    bool Gone() {
        Step(20);
        return world().FindObjectOfType<RateGameWindow>() == nullptr;
    }
};

TEST_F(RateGameWindowTest, StarsFillUpToTheTappedOneAndTheRateButtonWaitsForOne) {
    RateGameWindow* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->_starList.size(), 5u);
    EXPECT_FALSE(window->_enabledRateButton->activeSelf());
    EXPECT_TRUE(window->_disabledRateButton->activeSelf());
    ASSERT_TRUE(TapOn("Star3"));
    EXPECT_EQ(window->SelectedStars(), 3);
    // A tap on Star3 fills indices 0, 1 and 2 and leaves 3 and 4 empty: the names count from one,
    // the list from zero.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(window->_starList[static_cast<std::size_t>(i)]->IsFilled(), i < 3) << i;
    EXPECT_TRUE(window->_enabledRateButton->activeSelf());
    EXPECT_FALSE(window->_disabledRateButton->activeSelf());
    // Zero stands for no choice, so the disabled button has to come back.
    window->SetSelectedStars(0);
    EXPECT_TRUE(window->_disabledRateButton->activeSelf());
}

TEST_F(RateGameWindowTest, ThreeStarsAreStoredAndCloseWithoutTheStore) {
    RateGameWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // The capture starts after the window has opened, so it covers what the taps write.
    Engine::LogCapture log;
    ASSERT_TRUE(TapOn("Star3"));
    ASSERT_TRUE(TapOn("RateButton"));
    // The mark is stored for a low rating too: 3 is under the limit of 4, which decides only
    // whether the store is opened.
    EXPECT_EQ(storage->GetIntOrDefault("already_rate_game", 0), 1);
    EXPECT_TRUE(Engine::Application::requestedUrls().empty());
    EXPECT_TRUE(log.Contains("[GameRate] SelectedStars < 4, closing rate window without store redirect"));
    EXPECT_TRUE(Gone());
}

TEST_F(RateGameWindowTest, FiveStarsOpenTheStorePageWhenThereIsNoInAppReview) {
    RateGameWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Engine::LogCapture log;
    ASSERT_TRUE(TapOn("Star5"));
    ASSERT_TRUE(TapOn("RateButton"));
    EXPECT_EQ(storage->GetIntOrDefault("already_rate_game", 0), 1);
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(Engine::Application::requestedUrls().size(), 1u);
    EXPECT_EQ(Engine::Application::requestedUrls()[0], "market://details?id=com.kestrum.bricks");
    EXPECT_TRUE(log.Contains("[GameRate] Starting native rate mechanics: StoreReviewRateMechanics"));
    EXPECT_TRUE(log.Contains("[GameRate] Open store URL: market://details?id=com.kestrum.bricks"));
    EXPECT_TRUE(Gone());
}

TEST_F(RateGameWindowTest, LaterClosesAndStoresNothing) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(TapOn("LaterButton"));
    // The 0 passed as the default comes back when the entry was not written, and a tap on the rate
    // button would have made it 1.
    EXPECT_EQ(storage->GetIntOrDefault("already_rate_game", 0), 0);
    EXPECT_TRUE(Engine::Application::requestedUrls().empty());
    EXPECT_TRUE(Gone());
}

}  // namespace
}  // namespace Kestrum::Tests
