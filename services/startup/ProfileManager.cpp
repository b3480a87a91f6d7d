/*
 * Settles the stored install version once, at construction.
 */
#include "services/startup/ProfileManager.h"

#include "engine/app/Application.h"

namespace Kestrum::Meta::Startup {

ProfileManager::ProfileManager(Infrastructure::Storage::IDataStorageService& localDataStorageService,
                               bool modelTutorialComplete)
    : _localDataStorageService(localDataStorageService),
      _installVersion(localDataStorageService, InstallVersionKey, std::string()) {
    // A version already stored is left alone, so updating the game doesn't change it; only an
    // empty one is filled, by the tutorial's state.
    if (!_installVersion.Value().empty()) return;
    _installVersion.SetValue(modelTutorialComplete ? std::string(OldVersion) : Engine::Application::version());
}

}  // namespace Kestrum::Meta::Startup
