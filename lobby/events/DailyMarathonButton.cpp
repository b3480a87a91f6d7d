/*
 * Keeps a lobby button in step with its marathon and opens the marathon's window. `Refresh` does
 * the work, driven by `Start`, by the manager's update event and by a timer in `Update`. It can
 * switch off its own object, and the event subscription is then what can bring the button back.
 */
#include "lobby/events/DailyMarathonButton.h"

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "application/windows/WindowService.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/tutorial/TutorialService.h"
#include "meta/marathon/DailyMarathonManager.h"

namespace Kestrum::ApplicationState::LobbyState::Events {

using Features::Marathon::DailyMarathonManager;
using Infrastructure::Links::FindLink;

void DailyMarathonButton::Start() {
    // The callback goes through a `Ref`, so an update that arrives after this component is gone
    // does nothing.
    Engine::Ref<DailyMarathonButton> self(this);
    if (button) _clickSubscription = button->onClick.Subscribe([] { OpenWindow(); });
    if (auto* manager = FindLink<DailyMarathonManager>())
        _marathonSubscription = manager->OnMarathonUpdated.Subscribe([self] {
            if (self) self->Refresh();
        });
    if (notifyContainer) notifyContainer->SetActive(false);
    Refresh();
}

void DailyMarathonButton::Update() {
    _sinceUpdate += Engine::Time::unscaledDeltaTime();
    if (_sinceUpdate < TimeBetweenUpdate) return;
    // The surplus is dropped, not carried over: with frames of 0.3 s the refresh comes at 1.2 s
    // and counting restarts from 0.
    _sinceUpdate = 0.0f;
    Refresh();
}

void DailyMarathonButton::Refresh() {
    auto* manager = FindLink<DailyMarathonManager>();
    const bool available = manager && manager->IsMarathonAvailable(marathonId);
    gameObject().SetActive(available);
    auto* marathon = available ? manager->GetMarathonById(marathonId) : nullptr;
    const bool claimable = marathon && (marathon->IsRewardAvailable() || marathon->IsRewardByAdAvailable());
    // Comparing first avoids setting the badge to the state it already has on each refresh.
    if (notifyContainer && notifyContainer->activeSelf() != claimable) notifyContainer->SetActive(claimable);
}

bool DailyMarathonButton::OpenWindow() {
    auto* tutorial = Features::Tutorial::TutorialService::Instance();
    // Without a tutorial service nothing blocks the window; only a known, unfinished lobby
    // tutorial does.
    if (tutorial && !tutorial->IsLobbyTutorialComplete()) return false;
    auto* windows = Infrastructure::Services::ServicesProvider::RequireService<Infrastructure::Windows::WindowService>(
        "DailyMarathonButton");
    return windows && windows->ShowWindow(Infrastructure::Windows::WindowType::NewbeeMarathon) != nullptr;
}

void DailyMarathonButton::OnDestroy() {
    if (button && _clickSubscription) button->onClick.Unsubscribe(_clickSubscription);
    // The manager is looked up again because it may be gone by now; an id of 0 means there is no
    // subscription.
    if (auto* manager = FindLink<DailyMarathonManager>(); manager && _marathonSubscription)
        manager->OnMarathonUpdated.Unsubscribe(_marathonSubscription);
    _clickSubscription = _marathonSubscription = 0;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Events
