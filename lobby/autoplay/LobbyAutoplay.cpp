/*
 * Plays the lobby by pressing its buttons from a coroutine. Start launches Play, which waits until
 * something can be pressed, lets ads finish, runs the marathon and shop steps, and then loops,
 * each turn waiting, unlocking the selected model or pressing play. The helpers look the buttons
 * up afresh and answer null for one that cannot be pressed, so the loop keeps no button across a
 * wait. It has no exit of its own and runs until its host goes away.
 */
#include "lobby/autoplay/LobbyAutoplay.h"

#include "application/scenes/LoadingScreenView.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/AdWatcher.h"
#include "game/autoplay/Autoplay.h"
#include "lobby/autoplay/ShelvesAutoplayStep.h"
#include "lobby/autoplay/ShopAutoplay.h"
#include "lobby/events/DailyMarathonAutoplay.h"
#include "lobby/mediator/LobbyMediator.h"
#include "lobby/screens/LobbyScreenView.h"

namespace Kestrum::ApplicationState::LobbyState::Autoplay {

using Engine::NextFrame;
using GameAutoplay = GameState::Autoplay::Autoplay;

namespace {

// The cast fails while another screen, such as the shop, is current; both main-screen button
// helpers then answer null.
Selection::BaseModelSelectionView* MainScreenSelection() {
    auto* mediator = Mediator::LobbyMediator::Instance();
    if (!mediator || !mediator->IsInit() || !mediator->LobbyNavigationController()) return nullptr;
    auto* screen = dynamic_cast<Screens::LobbyScreenView*>(mediator->LobbyNavigationController()->CurrentScreen());
    return screen ? screen->modelSelectionView.Get() : nullptr;
}

// Accepts null, so callers can pass on a button that may not exist.
Engine::Button* Pressable(Engine::Button* button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable() ? button : nullptr;
}

/// The play button of the main screen when it can be pressed now.
Engine::Button* PressablePlayButton() {
    auto* selection = MainScreenSelection();
    return selection ? Pressable(selection->PlayButton()) : nullptr;
}

/// The main screen's own button that unlocks the selected model (the carousel's buy or video
/// button) when it can be pressed now.
Engine::Button* PressableUnlockButton() {
    auto* selection = MainScreenSelection();
    return selection ? Pressable(selection->UnlockButton()) : nullptr;
}

// Without a world or a loading screen in it, the answer is false and nothing holds the autoplay
// back.
bool LoadingScreenShown() {
    auto* world = Engine::World::Instance();
    auto* loading = world ? world->FindObjectOfType<Infrastructure::Scenes::LoadingScreenView>() : nullptr;
    return loading && loading->isVisible();
}

}  // namespace

void LobbyAutoplay::Start() {
    // Ads shown on the way from the lobby into the game are closed as a player would.
    GameState::Autoplay::AdWatcher::Ensure();
    StartRoutine(Play());
}

Engine::Routine LobbyAutoplay::Play() {
    GameAutoplay::ReportStatus("waiting for the lobby to show");
    // Any of the three buttons ends the wait. With a locked model selected the play button may
    // never become pressable, so waiting for it alone could last forever.
    while (LoadingScreenShown() ||
           (!PressablePlayButton() && !ShelvesAutoplayStep::UnlockButton() && !PressableUnlockButton()))
        co_await NextFrame();
    Engine::Log::Info("[Autoplay] In the lobby");
    GameAutoplay::ReportStatus("looking at the lobby");
    co_await Engine::WaitForSeconds(lookSeconds);
    // An interstitial shown on the way back may still cover the lobby: it is closed first.
    while (GameState::Autoplay::AdWatcher::Busy()) {
        GameAutoplay::ReportStatus("watching an ad in the lobby");
        co_await NextFrame();
    }
    // Both steps are awaited in turn, so the loop below never presses while one of them is still
    // at work.
    co_await Events::DailyMarathonAutoplay::ClaimDueDay();
    co_await ShopAutoplay::BuyGemPackWhenAffordable();
    while (true) {
        // Looked up again on every turn, because the objects may change during any wait. Between
        // this lookup and its use nothing suspends.
        Engine::Button* button = PressablePlayButton();
        // Comes before every press, so no tap meant for the lobby lands on an ad.
        if (GameState::Autoplay::AdWatcher::Busy()) {
            GameAutoplay::ReportStatus("watching an ad in the lobby");
            co_await NextFrame();
            continue;
        }
        // Unlocking is considered only when play cannot be pressed; the shelves are asked before
        // the main screen's own button.
        if (Engine::Button* unlock = button ? nullptr : ShelvesAutoplayStep::UnlockButton()) {
            GameAutoplay::ReportStatus("unlocking the selected model on the shelves");
            Engine::Log::Info("[Autoplay] Unlocking the selected model on the shelves");
            co_await Press(Engine::RectTransform::Of(unlock->gameObject()).WorldRect().center());
            // Leaves time for the unlock to take effect before the buttons are read again; if it
            // did not, the next turn presses again.
            co_await Engine::WaitForSeconds(1.0f);
            continue;
        }
        if (Engine::Button* unlock = button ? nullptr : PressableUnlockButton()) {
            GameAutoplay::ReportStatus("unlocking the selected model in the lobby");
            Engine::Log::Info("[Autoplay] Unlocking the selected model in the lobby");
            co_await Press(Engine::RectTransform::Of(unlock->gameObject()).WorldRect().center());
            co_await Engine::WaitForSeconds(1.0f);
            continue;
        }
        if (!button) {
            GameAutoplay::ReportStatus("waiting for the lobby's play button");
            co_await NextFrame();
            continue;
        }
        GameAutoplay::ReportStatus("pressing the lobby's play button");
        Engine::Log::Info("[Autoplay] Starting the selected model from the lobby");
        co_await Press(Engine::RectTransform::Of(button->gameObject()).WorldRect().center());
        // The scene switch takes the lobby away; a press that did not take is tried again.
        co_await Engine::WaitForSeconds(3.0f);
    }
}

// Takes a point rather than a button, so nothing is held that could vanish during the wait. The
// two frames put press and release in different frames, so input read once per frame sees both.
Engine::Routine LobbyAutoplay::Press(glm::vec2 point) {
    Engine::InputInjector::PressAt(point);
    co_await NextFrame();
    co_await NextFrame();
    Engine::InputInjector::Release();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Autoplay
