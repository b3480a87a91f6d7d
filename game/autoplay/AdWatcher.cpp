/*
 * Plays the advertising part of the game by itself, through injected pointer presses. Watch is the
 * endless routine behind it: a house ad on screen comes first and is closed once allowed, then a
 * video already asked for is waited out, and only then is a new double reward offer taken. The
 * view whose offer was taken is remembered, which both prevents a second press there and tells
 * when that offer has ended.
 */
#include "game/autoplay/AdWatcher.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/CompleteGameView.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/advertising/network/HouseAdView.h"

namespace Kestrum::ApplicationState::GameState::Autoplay {

using Engine::NextFrame;
using Engine::WaitForSecondsRealtime;
using Meta::Advertising::Network::AdFormat;
using Meta::Advertising::Network::HouseAdView;

namespace {

/// Seconds a video asked for may take to come and go before the watcher stops waiting for it.
constexpr double OfferPatience = 30.0;

/// On screen, interactable and grown in to its full size (its own scale and its parent's).
bool Pressable(const Engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->interactable()) return false;
    const Engine::Transform& t = button->transform();
    // The margin below 1 accepts a scale that stops just short of full size. Ancestors above the
    // parent are not checked.
    return t.localScale().x > 0.99f && (!t.parent() || t.parent()->localScale().x > 0.99f);
}

}  // namespace

AdWatcher& AdWatcher::Ensure() {
    if (_instance) return *_instance;
    auto* object = Engine::GameObject::Create("AdWatcher");
    Engine::DontDestroyOnLoad(*object);
    return *object->AddComponent<AdWatcher>();
}

bool AdWatcher::Busy() { return _instance && (HouseAdView::Current() || _instance->_watching); }

void AdWatcher::Awake() {
    if (_instance && _instance != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void AdWatcher::Start() { StartRoutine(Watch()); }

void AdWatcher::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the surviving
    // instance.
    if (_instance == this) _instance = nullptr;
}

Engine::Button* AdWatcher::OfferedDoubleReward() const {
    auto* end = Complete::CompleteGameController::Instance();
    auto* view = end ? end->view.Get() : nullptr;
    // Each view's offer is taken once, even if its button stays pressable afterwards.
    if (!view || view == _tookOfferOn.Get()) return nullptr;
    Engine::Button* button = view->advertisementButton.Get();
    return Pressable(button) ? button : nullptr;
}

Engine::Routine AdWatcher::Press(Engine::Button& button) {
    const Engine::Rect r = Engine::RectTransform::Of(button.gameObject()).WorldRect();
    // The centre is worked out once, before the first wait: x 100 and width 40 press at 120. The
    // button is not touched after that, so it may disappear while the press is held.
    Engine::InputInjector::PressAt({r.x + 0.5f * r.width, r.y + 0.5f * r.height});
    co_await NextFrame();
    co_await NextFrame();
    Engine::InputInjector::Release();
    co_await NextFrame();
}

Engine::Routine AdWatcher::Watch() {
    while (true) {
        if (HouseAdView* ad = HouseAdView::Current()) {
            Engine::Ref<HouseAdView> shown(ad);
            Engine::Log::Info("[Autoplay] Watching a house {0} ad", ToString(ad->Format()));
            // An ad that has gone also counts as closable, or the wait would never end. A rewarded
            // ad is held until its reward is earned, even if it could be closed sooner.
            auto closable = [shown] {
                return !shown ||
                       (shown->CanClose() && (shown->Format() != AdFormat::Rewarded || shown->RewardEarned()));
            };
            co_await Engine::WaitUntil(closable);
            if (shown) {
                co_await WaitForSecondsRealtime(0.5f);  // a player finds the button first
                // The ad may vanish during the half second, so the handle is tested again.
                if (shown && shown->CloseButton()) {
                    co_await Press(*shown->CloseButton());
                    ++_closed;
                }
            }
            continue;
        }
        if (_watching) {
            // The video for the doubled reward has ended (the offer went away) or never came.
            auto* end = Complete::CompleteGameController::Instance();
            auto* view = end ? end->view.Get() : nullptr;
            const bool ended = !view || view != _tookOfferOn.Get() || !view->advertisementButton ||
                               !view->advertisementButton->gameObject().activeInHierarchy();
            auto* ads = Meta::Advertising::AdvertisementManager::Instance();
            const bool waiting = ads && (ads->IsWaitingForRewarded() || ads->IsFullscreenAdShowing());
            // Patience overrides everything else: an offer taken at 100 seconds is given up after
            // 130, even if the ad manager still reports waiting. A house ad on screen keeps this
            // check from running.
            if ((ended && !waiting) || Engine::Time::realtimeSinceStartup() - _offerTakenAt > OfferPatience)
                _watching = false;
        } else if (takeDoubleReward) {
            if (Engine::Button* offer = OfferedDoubleReward()) {
                co_await WaitForSecondsRealtime(0.6f);
                // The offer is looked up afresh because the button may have gone or changed during
                // the pause. No wait separates this from the use of Instance() below, so the
                // controller found here is still there.
                if ((offer = OfferedDoubleReward())) {
                    Engine::Log::Info("[Autoplay] Taking the doubled reward for a video");
                    _tookOfferOn = Complete::CompleteGameController::Instance()->view;
                    _offerTakenAt = Engine::Time::realtimeSinceStartup();
                    // Set before the press, so Busy() is already true during the frames the press
                    // takes.
                    _watching = true;
                    co_await Press(*offer);
                }
                continue;
            }
        }
        co_await NextFrame();
    }
}

}  // namespace Kestrum::ApplicationState::GameState::Autoplay
