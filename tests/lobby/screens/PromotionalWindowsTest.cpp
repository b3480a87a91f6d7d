// A lobby start opens at most one promotional window: the rate prompt for a player with three
// models built in a session of over a minute, at most once a day and never after a rating; else
// the newcomers' marathon with a reward waiting, at most every three hours.
#include <gtest/gtest.h>

#include "common/MemoryDataStorage.h"
#include "lobby/screens/PromotionalWindows.h"
#include "meta/marathon/IDailyMarathonAvailability.h"

namespace Kestrum::Tests {
namespace {

using ApplicationState::LobbyState::Screens::PromotionalWindow;
using ApplicationState::LobbyState::Screens::PromotionalWindows;

class Marathon : public Meta::Marathon::IDailyMarathonAvailability {
public:
    bool available = true;
    bool reward = true;
    bool IsMarathonAvailable(std::int32_t id) const override { return id == 1 && available; }
    bool HasRewardAvailable(std::int32_t id) const override { return id == 1 && reward; }
};

class PromotionalWindowsTest : public ::testing::Test {
protected:
    /// One lobby start; the window opens when asked.
    PromotionalWindow Visit(std::int64_t now, int completed, float session, bool opens = true) {
        PromotionalWindows::Situation situation{now, completed, session, &marathon};
        return PromotionalWindows::TryShow(storage, situation, [&](PromotionalWindow window) {
            asked.push_back(window);
            return opens;
        });
    }

    MemoryDataStorage storage;
    Marathon marathon;
    std::vector<PromotionalWindow> asked;
    const std::int64_t day = 86400;
    const std::int64_t t0 = 1'700'000'000;
};

TEST_F(PromotionalWindowsTest, TheRatePromptComesAfterTheThirdModelInALongSessionAndNotAgainWithinADay) {
    marathon.available = false;
    EXPECT_EQ(Visit(t0, 2, 600.0f), PromotionalWindow::None);  // two models
    EXPECT_EQ(Visit(t0, 3, 60.0f), PromotionalWindow::None);   // a minute exactly is not more than a minute
    EXPECT_EQ(Visit(t0, 3, 61.0f), PromotionalWindow::RateGame);
    EXPECT_EQ(storage.GetIntOrDefault("rate_window_last_show", 0), t0);
    EXPECT_EQ(Visit(t0 + 600, 3, 700.0f), PromotionalWindow::None);
    EXPECT_EQ(Visit(t0 + day - 1, 4, 700.0f), PromotionalWindow::None);
    EXPECT_EQ(Visit(t0 + day, 4, 700.0f), PromotionalWindow::RateGame);
    storage.SetInt("already_rate_game", 1);
    EXPECT_EQ(Visit(t0 + 3 * day, 9, 700.0f), PromotionalWindow::None);
}

TEST_F(PromotionalWindowsTest, TheMarathonShowsToAPlayerWithFourModelsAtMostEveryThreeHours) {
    storage.SetInt("already_rate_game", 1);
    EXPECT_EQ(Visit(t0, 3, 600.0f), PromotionalWindow::None);
    EXPECT_EQ(Visit(t0, 4, 5.0f), PromotionalWindow::NewbeeMarathon);
    EXPECT_EQ(storage.GetIntOrDefault("marathon_newbee_last_show", 0), t0);
    EXPECT_EQ(Visit(t0 + 10799, 4, 5.0f), PromotionalWindow::None);
    EXPECT_EQ(Visit(t0 + 10800, 4, 5.0f), PromotionalWindow::NewbeeMarathon);
    marathon.reward = false;
    EXPECT_EQ(Visit(t0 + 30000, 4, 5.0f), PromotionalWindow::None);
    marathon.reward = true;
    marathon.available = false;
    EXPECT_EQ(Visit(t0 + 30000, 4, 5.0f), PromotionalWindow::None);
}

TEST_F(PromotionalWindowsTest, RatingComesFirstAndAWindowThatDoesNotOpenIsNotRecorded) {
    EXPECT_EQ(Visit(t0, 5, 100.0f, false), PromotionalWindow::None);
    EXPECT_EQ(asked, std::vector<PromotionalWindow>{PromotionalWindow::RateGame});
    EXPECT_EQ(storage.GetIntOrDefault("rate_window_last_show", 0), 0);
    EXPECT_EQ(Visit(t0, 5, 100.0f), PromotionalWindow::RateGame);
    // The same visit never opens both; the next one, with the prompt not due, offers the marathon.
    EXPECT_EQ(Visit(t0 + 60, 5, 160.0f), PromotionalWindow::NewbeeMarathon);
}

}  // namespace
}  // namespace Kestrum::Tests
