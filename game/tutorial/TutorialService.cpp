/*
 * Keeps both stage flags in memory, loaded from storage at construction, so asking costs no
 * storage read. Marking a stage updates memory, then storage, then analytics.
 */
#include "game/tutorial/TutorialService.h"

#include "application/services/ServicesProvider.h"
#include "services/analytics/IAnalyticService.h"

namespace Kestrum::Features::Tutorial {
namespace {

void SendTutorialCompleted(const char* name) {
    using Infrastructure::Services::ServicesProvider;
    if (!ServicesProvider::HasService<Meta::Analytics::IAnalyticService>()) return;
    if (auto* analytics = ServicesProvider::GetService<Meta::Analytics::IAnalyticService>())
        analytics->SendCustomData("Tutorial_Completed", {{"Name", std::string(name)}});
}

}  // namespace

// Only a stored 1 means done. The storage is kept by reference and must outlive this service.
TutorialService::TutorialService(Infrastructure::Storage::IDataStorageService& storage)
    : _storage(storage),
      _isModelTutorialComplete(storage.GetIntOrDefault(ModelTutorialKey, 0) == 1),
      _isLobbyTutorialComplete(storage.GetIntOrDefault(LobbyTutorialKey, 0) == 1) {}

void TutorialService::MarkModelTutorialComplete() {
    if (_isModelTutorialComplete) return;
    // Set before the event is raised, so handlers already see the stage as complete and a repeated
    // call from one returns at once.
    _isModelTutorialComplete = true;
    _storage.SetInt(ModelTutorialKey, 1);
    SendTutorialCompleted("first_model");
    OnModelTutorialComplete.Raise();
}

// Unlike the model stage, this raises no event.
void TutorialService::MarkLobbyTutorialComplete() {
    if (_isLobbyTutorialComplete) return;
    _isLobbyTutorialComplete = true;
    _storage.SetInt(LobbyTutorialKey, 1);
    SendTutorialCompleted("lobby_unlock_model");
}

}  // namespace Kestrum::Features::Tutorial
