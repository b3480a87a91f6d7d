#pragma once
// The storage service over the encrypted preference store. Its construction derives the master
// key from the install time and installs the shared encrypted store, so the engine's preferences
// (PlayerPrefs::Open on the data directory) must be open before it is made.
#include <set>
#include <string>

#include "persistence/encryption/EncryptedPrefs.h"
#include "persistence/encryption/IInstallTimeSource.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Infrastructure::Storage {

class DataStorageService : public IDataStorageService {
public:
    /// Keys from this platform's install time.
    DataStorageService();
    /// Keys from the given install-time source (tests, tools).
    explicit DataStorageService(Encryption::IInstallTimeSource& installTimeSource);

    /// The shared encrypted store.
    Encryption::EncryptedPrefs& EncryptedPrefs() const;
    bool UseEncryptedPrefs() const { return true; }

    /// What an unreadable value of `key` is kept under (the first free one is taken when several
    /// turn up): "<key>_unreadable", then "<key>_unreadable_2", ...
    static constexpr const char* UnreadableSuffix = "_unreadable";

    /// A stored value that is there but cannot be read (changed, moved, written by another
    /// installation, not Base64, too short) answers the default with an error naming the key, and
    /// its stored text is first kept aside as a string under "<key>_unreadable", so a later write
    /// of the key never destroys it.
    std::int32_t GetIntOrDefault(const std::string& key, std::int32_t defaultValue) override;
    std::string GetStringOrDefault(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;

    /// Deletes every entry of the engine's preferences, the unencrypted ones too. The install-time
    /// record, where it lives among them, is written back, so that values written afterwards stay readable.
    void Clear();

private:
    /// Logs the unreadable entry and keeps its stored text aside, once per key and run.
    void KeepUnreadable(const std::string& key, const char* kind, const std::string& storedText,
                        const std::string& problem);

    Encryption::IInstallTimeSource& _installTimeSource;
    std::set<std::string> _reportedUnreadable;
};

}  // namespace Kestrum::Infrastructure::Storage
