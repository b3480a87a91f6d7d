#pragma once
// The storage service over the encrypted preference store. Its construction derives the master
// key from the install time and installs the shared encrypted store, so the engine's preferences
// (PlayerPrefs::Open on the data directory) must be open before it is made.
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

    /// A stored value that cannot be read at all (not Base64, too short, undecryptable) answers the
    /// default with an error line, as an absent or tampered one does.
    std::int32_t GetIntOrDefault(const std::string& key, std::int32_t defaultValue) override;
    std::string GetStringOrDefault(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;

    /// Deletes every entry of the engine's preferences, the unencrypted ones too. The install-time
    /// record, where it lives among them, is written back, so that values written afterwards stay readable.
    void Clear();

private:
    Encryption::IInstallTimeSource& _installTimeSource;
};

}  // namespace Kestrum::Infrastructure::Storage
