/*
 * Gates and launches the game scene for the model that the models service has selected. StartGame
 * passes the connectivity check and a possible interstitial first, while RebuildSelectedModel
 * wipes the stored building state first; both end in LoadGame, which reports the start and then
 * switches scene. Nothing is kept between calls, so the right model has to be selected before
 * either is called.
 */
#include "lobby/selection/LobbyGameStarter.h"

#include "application/links/Links.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "application/windows/ITechWindowService.h"
#include "engine/core/Log.h"
#include "game/tutorial/TutorialService.h"
#include "meta/models/IModelsService.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/analytics/IAnalyticService.h"

namespace Kestrum::ApplicationState::LobbyState::Selection {

using Config::AdsPlacementType;
using Infrastructure::Links::FindLink;
using Infrastructure::Services::ServicesProvider;

bool LobbyGameStarter::StartGame(bool rebuild) {
    // A missing internet link does not block the start: the game is held back when the link
    // exists, forbids offline play and reports no connection.
    if (auto* internet = FindLink<Infrastructure::Links::IInternetLink>();
        internet && !internet->IsAllowPlayOffline() && !internet->IsInternetAvailable()) {
        Engine::Log::Warning("[LobbyGameStarter] No internet connection: the game does not start");
        if (auto* tech = FindLink<Infrastructure::Windows::ITechWindowService>())
            tech->Show(Infrastructure::Windows::TechWindowType::NoInternet);
        return false;
    }
    auto* ads = Meta::Advertising::AdvertisementManager::Instance();
    // With an interstitial, LoadGame runs from the callback, so true means the start was handed
    // on, not that the scene is loading already. The flag is captured by value because the
    // callback may outlive this call.
    if (ads && ads->CanShowInterstitial(AdsPlacementType::StartBuilding))
        ads->TryShowInterstitial(AdsPlacementType::StartBuilding, [rebuild] { LoadGame(rebuild); });
    else
        LoadGame(rebuild);
    return true;
}

void LobbyGameStarter::RebuildSelectedModel() {
    auto* models = ServicesProvider::RequireService<Meta::Models::IModelsService>("LobbyGameStarter");
    const auto* parameters = models ? models->GetSelectedModelComponent() : nullptr;
    if (!parameters) {
        Engine::Log::Error("[LobbyGameStarter] No model is selected to rebuild");
        return;
    }
    // The id is copied out first, so the writes below do not depend on the parameters pointer
    // while the service changes the model's state.
    const std::int32_t id = parameters->Data.id;
    models->SetModelCompleted(id, false);
    models->SetModelProgress(id, {});
    models->SetModelRebuild(id);
    models->SetModelTime(id, 0);
    LoadGame(true);
}

void LobbyGameStarter::LoadGame(bool rebuild) {
    auto* models = FindLink<Meta::Models::IModelsService>();
    // Without analytics, a models service or a selected model the event is skipped, and the scene
    // still loads.
    if (auto* analytics = FindLink<Meta::Analytics::IAnalyticService>(); analytics && models)
        if (const auto* parameters = models->GetSelectedModelComponent())
            analytics->SendCustomData("Start_model",
                                      {{"Name", parameters->Data.name},
                                       {"Number", static_cast<std::int64_t>(models->GetNumberSelectedModel())},
                                       {"Rebuild", rebuild}});
    if (auto* tutorial = Features::Tutorial::TutorialService::Instance()) tutorial->MarkLobbyTutorialComplete();
    if (auto* scenes = ServicesProvider::RequireService<Infrastructure::Scenes::IScenesManager>("LobbyGameStarter"))
        scenes->LoadScene(Infrastructure::Scenes::Scene::Game);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
