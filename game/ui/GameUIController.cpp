/*
 * Turns the overlay's clicks and the shake key into calls on the game controller and carries out
 * the way back to the lobby. Both exit buttons meet in ExitAction, which either loads the lobby at
 * once or waits for an interstitial to finish; they differ only in the save beforehand. The click
 * handlers live from OnEnable to OnDisable, so the button fields must be set before the component
 * is enabled.
 */
#include "game/ui/GameUIController.h"

#include "application/links/Links.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "application/toolkit/UiTweens.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/controller/GameController.h"
#include "services/advertising/AdvertisementManager.h"

namespace Kestrum::ApplicationState::GameState::UI {

using Config::AdsPlacementType;
using Infrastructure::Services::ServicesProvider;

void GameUIController::Awake() { _instance = this; }

void GameUIController::OnDestroy() {
    // Clears the shared reference only if it still points here, since the next scene's controller
    // may have taken it over in its own Awake.
    if (_instance.Get() == this) _instance = nullptr;
}

void GameUIController::OnEnable() {
    // The handlers hold a Ref and check it, so a click that arrives after this component is
    // destroyed does nothing.
    Engine::Ref<GameUIController> self(this);
    if (lobbyButton)
        _lobbyClick = lobbyButton->onClick.Subscribe([self] {
            if (self) self->LobbyButtonClicked();
        });
    if (shakeButton)
        _shakeClick = shakeButton->onClick.Subscribe([self] {
            if (self) self->ShakeButtonClicked();
        });
    if (continueButton)
        _continueClick = continueButton->onClick.Subscribe([self] {
            if (self) self->ContinueButtonClicked();
        });
}

void GameUIController::OnDisable() {
    if (lobbyButton) lobbyButton->onClick.Unsubscribe(_lobbyClick);
    if (continueButton) continueButton->onClick.Unsubscribe(_continueClick);
    if (shakeButton) shakeButton->onClick.Unsubscribe(_shakeClick);
    _lobbyClick = _continueClick = _shakeClick = 0;
}

void GameUIController::Update() {
    if (Engine::Input::GetKeyDown(ShakeKey)) ShakeButtonClicked();
}

void GameUIController::ShakeButtonClicked() {
    if (auto* game = Controller::GameController::Instance()) game->ShakeBox();
}

void GameUIController::ToggleGameView(bool show, bool animated) {
    if (!gameCanvasGroup) return;
    if (!animated) {
        gameCanvasGroup->gameObject().SetActive(show);
        return;
    }
    // Stops a fade still under way; if the view is shown again 0.2 s into a fade-out, the two
    // tweens would otherwise pull the alpha in opposite directions.
    Engine::Tween::KillTweensOf(gameCanvasGroup.Get());
    // A fading-out interface takes no presses from its first frame: its buttons are gone for the player.
    gameCanvasGroup->SetInteractable(show);
    gameCanvasGroup->SetBlocksRaycasts(show);
    Toolkit::TweenFade(*gameCanvasGroup, show ? 1.0f : 0.0f, FadeDuration);
}

void GameUIController::LobbyButtonClicked() {
    // Saved before leaving, while the game scene still exists. Without a game controller the save
    // is skipped and the exit goes ahead.
    if (auto* game = Controller::GameController::Instance()) game->SaveModelProgress();
    ExitAction();
}

void GameUIController::ContinueButtonClicked() { ExitAction(); }

void GameUIController::ExitAction() {
    auto* ads = Meta::Advertising::AdvertisementManager::Instance();
    if (!ads || !ads->CanShowInterstitial(AdsPlacementType::ExitToLobbyInProgress)) {
        LoadLobby();
        return;
    }
    Engine::Ref<GameUIController> self(this);
    // The lobby loads from the callback, so that the scene does not change under the
    // advertisement; if this controller is gone by then, nothing is loaded.
    ads->TryShowInterstitial(AdsPlacementType::ExitToLobbyInProgress, [self] {
        if (self) self->LoadLobby();
    });
}

void GameUIController::LoadLobby() {
    if (auto* scenes = ServicesProvider::RequireService<Infrastructure::Scenes::IScenesManager>("GameUIController"))
        scenes->LoadScene(Infrastructure::Scenes::Scene::Lobby);
}

}  // namespace Kestrum::ApplicationState::GameState::UI
