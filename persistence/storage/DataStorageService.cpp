#include "persistence/storage/DataStorageService.h"

#include "engine/core/Log.h"
#include "engine/crypto/SecureMemory.h"
#include "persistence/encryption/StoringHelpers.h"

namespace Kestrum::Infrastructure::Storage {

using Encryption::StoringHelpers;

DataStorageService::DataStorageService() : DataStorageService(StoringHelpers::PlatformInstallTimeSource()) {}

DataStorageService::DataStorageService(Encryption::IInstallTimeSource& installTimeSource)
    : _installTimeSource(installTimeSource) {
    auto masterKey = StoringHelpers::DeriveMasterKeyFromInstallTimeOrFallback(installTimeSource);
    Encryption::EncryptedPrefs::TrySetShared(masterKey);
    Engine::SecureMemory::Zero(masterKey);
}

Encryption::EncryptedPrefs& DataStorageService::EncryptedPrefs() const { return Encryption::EncryptedPrefs::Shared(); }

std::int32_t DataStorageService::GetIntOrDefault(const std::string& key, std::int32_t defaultValue) {
    try {
        return EncryptedPrefs().GetInt32OrDefault(key, defaultValue);
    } catch (const std::exception& e) {
        Engine::Log::Error("[DataStorageService] The stored integer {0} is unreadable, using the default: {1}", key,
                           e.what());
        return defaultValue;
    }
}

std::string DataStorageService::GetStringOrDefault(const std::string& key, const std::string& defaultValue) {
    try {
        return EncryptedPrefs().GetStringOrDefault(key, defaultValue);
    } catch (const std::exception& e) {
        Engine::Log::Error("[DataStorageService] The stored string {0} is unreadable, using the default: {1}", key,
                           e.what());
        return defaultValue;
    }
}

void DataStorageService::SetInt(const std::string& key, std::int32_t value) {
    try {
        EncryptedPrefs().SetInt32(key, value);
    } catch (const std::exception& e) {
        Engine::Log::Error("[DataStorageService] Could not store the integer {0}: {1}", key, e.what());
    }
}

void DataStorageService::SetString(const std::string& key, const std::string& value) {
    try {
        EncryptedPrefs().SetString(key, value);
    } catch (const std::exception& e) {
        Engine::Log::Error("[DataStorageService] Could not store the string {0}: {1}", key, e.what());
    }
}

void DataStorageService::Clear() {
    EncryptedPrefs().Clear();
    _installTimeSource.OnPreferencesCleared();
}

}  // namespace Kestrum::Infrastructure::Storage
