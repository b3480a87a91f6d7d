/*
 * Reads and writes integers and strings through the shared encrypted store, which the constructor
 * keys from the install time. A read ends in one of three ways: the value, the default for a
 * missing key, or the default plus a call to KeepUnreadable for an entry that is there but fails.
 * Failed writes are logged and not rethrown. The install-time source is held by reference and used
 * again by Clear, so it must outlive the service.
 */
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
    // Must stay after TrySetShared: wiped earlier, the key handed to the store would be all zeros.
    Engine::SecureMemory::Zero(masterKey);
}

Encryption::EncryptedPrefs& DataStorageService::EncryptedPrefs() const { return Encryption::EncryptedPrefs::Shared(); }

namespace {

constexpr const char* FailedCheck = "it fails its check: changed, moved or written by another installation";

}  // namespace

void DataStorageService::KeepUnreadable(const std::string& key, const char* kind, const std::string& storedText,
                                        const std::string& problem) {
    // The kind is part of the entry, so "integer:gold" and "string:gold" are each reported once.
    // Repeated reads of the same broken key stop here.
    if (!_reportedUnreadable.insert(std::string(kind) + ":" + key).second) return;
    auto& prefs = EncryptedPrefs();
    std::string aside;
    // For the key "gold" this tries gold_unreadable, gold_unreadable_2 and so on up to
    // gold_unreadable_20, and stops at the first usable name.
    for (int n = 1; n <= 20 && aside.empty(); ++n) {
        std::string candidate = key + UnreadableSuffix + (n > 1 ? "_" + std::to_string(n) : std::string());
        std::string held;
        bool taken = false;
        try {
            // TryGetString alone can't tell a missing entry from one that fails its check;
            // ContainsString makes the failing one count as taken.
            taken = prefs.TryGetString(candidate, held) || prefs.ContainsString(candidate);
        } catch (const std::exception&) {
            taken = true;
        }
        // A name that already holds this very text is reused, so the same broken value met again
        // in a later run doesn't use up another name.
        if (!taken || held == storedText) aside = std::move(candidate);
    }
    if (aside.empty()) {
        Engine::Log::Error("[DataStorageService] The stored {0} {1} can't be read ({2}); the default is used", kind,
                           key, problem);
        return;
    }
    prefs.SetString(aside, storedText);
    Engine::Log::Error(
        "[DataStorageService] The stored {0} {1} can't be read ({2}); it is kept under {3} and the "
        "default is used",
        kind, key, problem, aside);
}

std::int32_t DataStorageService::GetIntOrDefault(const std::string& key, std::int32_t defaultValue) {
    auto& prefs = EncryptedPrefs();
    if (prefs.IsPlaceholder()) return prefs.GetInt32OrDefault(key, defaultValue);
    std::string problem;
    try {
        std::int32_t value = 0;
        if (prefs.TryGetInt32(key, value)) return value;
        // A false from TryGetInt32 means missing or failing its check. Only a key that is present
        // goes on to be reported.
        if (!prefs.ContainsInt32(key)) return defaultValue;
        problem = FailedCheck;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    std::string text;
    prefs.TryGetStoredInt32Text(key, text);
    KeepUnreadable(key, "integer", text, problem);
    return defaultValue;
}

std::string DataStorageService::GetStringOrDefault(const std::string& key, const std::string& defaultValue) {
    auto& prefs = EncryptedPrefs();
    if (prefs.IsPlaceholder()) return prefs.GetStringOrDefault(key, defaultValue);
    std::string problem;
    try {
        std::string value;
        // Whatever TryGetString accepts is returned, an empty string included; the default stands
        // only for a missing or unreadable entry.
        if (prefs.TryGetString(key, value)) return value;
        if (!prefs.ContainsString(key)) return defaultValue;
        problem = FailedCheck;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    std::string text;
    prefs.TryGetStoredStringText(key, text);
    KeepUnreadable(key, "string", text, problem);
    return defaultValue;
}

void DataStorageService::SetInt(const std::string& key, std::int32_t value) {
    // A failed write ends in the log, so the caller gets no sign of it.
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
    // Comes after the clear, since a record written back before it would be deleted with the rest.
    _installTimeSource.OnPreferencesCleared();
}

}  // namespace Kestrum::Infrastructure::Storage
