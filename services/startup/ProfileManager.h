#pragma once
// Records once per installation which version the player started with.
#include <string>

#include "persistence/storage/IDataStorageService.h"
#include "persistence/storage/StoredStringProvider.h"

namespace Kestrum::Meta::Startup {

class ProfileManager {
public:
    /// The version recorded for players who started before versions were recorded.
    static constexpr const char* OldVersion = "BEFORE_0.9.7";
    static constexpr const char* InstallVersionKey = "InstallVersion";

    /// `modelTutorialComplete`: whether the first-model tutorial was already finished on this device.
    ProfileManager(Infrastructure::Storage::IDataStorageService& localDataStorageService, bool modelTutorialComplete);

    const std::string& InstallVersion() { return _installVersion.Value(); }

private:
    [[maybe_unused]] Infrastructure::Storage::IDataStorageService& _localDataStorageService;
    Infrastructure::Storage::StoredStringProvider _installVersion;
};

}  // namespace Kestrum::Meta::Startup
