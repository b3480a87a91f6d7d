/*
 * Runs the marathon visit as one coroutine: find or open the window, look at it, press claim, then
 * close it. Presses go through `Press`, which injects input at a button's centre, and `Pressable`
 * is asked before each one. Objects can vanish during the waits, so the window is held by a `Ref`
 * and tested again after them.
 */
#include "lobby/events/DailyMarathonAutoplay.h"

#include "application/links/Links.h"
#include "application/windows/BaseWindow.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/Autoplay.h"
#include "game/tutorial/TutorialGating.h"
#include "lobby/events/DailyMarathonButton.h"
#include "meta/marathon/DailyMarathonManager.h"
#include "meta/marathon/DailyMarathonWindow.h"

namespace Kestrum::ApplicationState::LobbyState::Events {

using Engine::NextFrame;
using Features::Marathon::DailyMarathonWindow;
using GameAutoplay = GameState::Autoplay::Autoplay;

namespace {

// A closing window counts as not open, so no claim is tried on it and the last wait in
// `ClaimDueDay` ends as soon as closing starts.
DailyMarathonWindow* OpenWindow() {
    for (auto* window : Infrastructure::Windows::BaseWindow::OpenWindows())
        if (auto* marathon = dynamic_cast<DailyMarathonWindow*>(window); marathon && !marathon->isClosing())
            return marathon;
    return nullptr;
}

bool Pressable(const Engine::Button* button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

// Holds the press for two frames and lets one more pass after the release, so the UI has frames to
// react before the caller goes on.
Engine::Routine Press(Engine::Ref<Engine::Button> button) {
    if (!button) co_return;
    Engine::InputInjector::PressAt(Engine::RectTransform::Of(button->gameObject()).WorldRect().center());
    co_await NextFrame();
    co_await NextFrame();
    Engine::InputInjector::Release();
    co_await NextFrame();
}

}  // namespace

Engine::Routine DailyMarathonAutoplay::ClaimDueDay() {
    auto* manager = Infrastructure::Links::FindLink<Features::Marathon::DailyMarathonManager>();
    auto* world = Engine::World::Instance();
    if (!manager || !world) co_return;
    auto* button = world->FindObjectOfType<DailyMarathonButton>();
    const std::int32_t id = button ? button->marathonId : 1;
    if (!OpenWindow()) {
        // These checks apply only when the window must be opened; for one already open, its claim
        // button alone decides.
        if (!manager->HasRewardAvailable(id) || !button || !Pressable(button->button.Get()) ||
            !Features::Tutorial::TutorialGating::LobbyControlsEnabled())
            co_return;
        GameAutoplay::ReportStatus("opening the daily rewards");
        co_await Press(button->button);
        // Gives up after 120 frames, about two seconds at 60 frames a second.
        for (int frame = 0; frame < 120 && !OpenWindow(); ++frame) co_await NextFrame();
    }
    Engine::Ref<DailyMarathonWindow> window(OpenWindow());
    if (!window) co_return;
    co_await Engine::WaitForSecondsRealtime(LookSeconds);
    auto* marathon = manager->GetMarathonById(id);
    if (window && marathon && Pressable(window->_claimButton.Get())) {
        const std::int32_t day = marathon->CurrentDay();
        GameAutoplay::ReportStatus("claiming a daily reward");
        co_await Press(window->_claimButton);
        // The press alone proves nothing, so the day must have moved on: 3 before and 4 after logs
        // day 3, while 3 and 3 logs nothing.
        if (marathon->CurrentDay() > day) Engine::Log::Info("[Autoplay] Claimed day {0} of the daily marathon", day);
        co_await Engine::WaitForSecondsRealtime(LookSeconds);
    }
    if (window && Pressable(window->closeButton.Get())) co_await Press(window->closeButton);
    for (int frame = 0; frame < 120 && OpenWindow(); ++frame) co_await NextFrame();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Events
