// While a rewarded video loads, its window counts 15 down to 1, a second a number, then offers a
// pressable, localized cancel; closed earlier, the countdown simply stops.
#include <gtest/gtest.h>

#include "application/localization/LocalizeText.h"
#include "application/windows/WindowService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/windows/AdsLoadingWindow.h"
#include "support/LobbySceneFixture.h"

namespace Kestrum::Tests {
namespace {

using ApplicationState::LobbyState::Windows::AdsLoadingWindow;
using Infrastructure::Windows::WindowType;

class AdsLoadingWindowTest : public LobbySceneFixture {
protected:
    // German is chosen so that the cancel text can be told from an English default. Returns null
    // when the lobby does not open or the window is of another type.
    AdsLoadingWindow* Open(std::function<void()> onClosed = nullptr) {
        MakeWindows("German");
        if (!OpenLobby()) return nullptr;
        return dynamic_cast<AdsLoadingWindow*>(windows->ShowWindow(WindowType::AdsLoading, std::move(onClosed)));
    }
    static std::string Shown(AdsLoadingWindow& window) {
        return window.cancelLabel->GetComponent<Engine::Text>()->text();
    }
};

TEST_F(AdsLoadingWindowTest, CountsFifteenDownToOneThenOffersTheLocalizedCancelWhichCloses) {
    int closed = 0;
    AdsLoadingWindow* window = Open([&closed] { ++closed; });
    ASSERT_NE(window, nullptr);
    std::vector<std::string> shown;
    int frame = 0;
    // The limit is one second more than the countdown at 60 frames a second, so a countdown that
    // never ends fails the test and does not hang it.
    for (; frame < 16 * 60 && window->IsCountingDown(); ++frame) {
        const std::string now = Shown(*window);
        // Keeps only changes, so about 900 frames shrink to one entry a number. A skipped or
        // repeated number would make the list differ from the expected one.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        EXPECT_FALSE(window->cancelButton->IsInteractable());
        Step();
    }
    std::vector<std::string> expected;
    for (int s = 15; s >= 1; --s) expected.push_back(std::to_string(s));
    EXPECT_EQ(shown, expected);
    EXPECT_NEAR(frame, 15 * 60, 2);  // fifteen seconds
    Step();
    EXPECT_EQ(Shown(*window), "Abbrechen");
    EXPECT_TRUE(window->cancelButton->IsInteractable());
    Step(30);
    ASSERT_TRUE(TapOn("CancelButton"));
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsLoadingWindowTest, ClosedDuringTheCountdownItStopsThere) {
    AdsLoadingWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Three seconds have used up 15, 14 and 13; the five extra frames keep the check away from the
    // moment of change.
    Step(3 * 60 + 5);
    EXPECT_EQ(Shown(*window), "12");
    // The reference turns false once the label is destroyed, where a plain pointer would dangle.
    Engine::Ref<Engine::Text> label(window->cancelLabel->GetComponent<Engine::Text>());
    window->Close();
    EXPECT_FALSE(window->IsCountingDown());
    Step(20 * 60);
    EXPECT_FALSE(label);  // gone with its window, the countdown with it
}

}  // namespace
}  // namespace Kestrum::Tests
