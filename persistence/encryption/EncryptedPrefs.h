#pragma once
// The encrypted, authenticated store of 32-bit integers and strings over the engine's preferences.
// Entry names are deterministic encryptions of the logical keys; values are randomized
// authenticated encryptions bound to their logical key, so a copied, edited or foreign value reads
// as absent. Until a store is installed, Shared() answers a placeholder that warns and drops writes.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "persistence/encryption/Aead.h"
#include "persistence/encryption/DeterministicEncryption.h"
#include "persistence/encryption/EncryptedMapBase.h"
#include "persistence/encryption/EncryptionSettings.h"
#include "persistence/encryption/IMap.h"
#include "persistence/encryption/IPreferenceMap.h"
#include "persistence/encryption/KeyEncoder.h"

namespace Kestrum::Infrastructure::Encryption {

class EncryptedPrefs {
public:
    /// The installed store, or the placeholder when none is installed.
    static EncryptedPrefs& Shared();
    /// Installs a store made with Create when none is installed yet; otherwise changes nothing.
    static bool TrySetShared(std::span<const std::uint8_t> rgbMasterKey);
    /// True once TrySetShared has installed a store.
    static bool WasInitialized();
    /// Drops the installed store, so that a process running several stores in turn (tests, tools)
    /// can install the next. The game never calls it.
    static void ResetShared();

    /// A store over the process's preferences (PrefsMap::Default()).
    static std::unique_ptr<EncryptedPrefs> Create(std::span<const std::uint8_t> rgbMasterKey);
    /// A store over the given plain map, e.g. one a tool opened read-only.
    static std::unique_ptr<EncryptedPrefs> Create(std::span<const std::uint8_t> rgbMasterKey,
                                                  IPreferenceMap& backingStore,
                                                  const EncryptionSettings& settings = EncryptionSettings::Default());

    ~EncryptedPrefs();
    EncryptedPrefs(const EncryptedPrefs&) = delete;
    EncryptedPrefs& operator=(const EncryptedPrefs&) = delete;

    std::int32_t GetInt32OrDefault(const std::string& key, std::int32_t defaultValue);
    std::string GetStringOrDefault(const std::string& key, const std::string& defaultValue);
    std::string GetStringOrEmpty(const std::string& key);
    bool TryGetInt32(const std::string& key, std::int32_t& value);
    bool TryGetString(const std::string& key, std::string& value);
    void SetInt32(const std::string& key, std::int32_t value);
    void SetString(const std::string& key, const std::string& value);
    bool ContainsInt32(const std::string& key);
    bool ContainsString(const std::string& key);
    bool RemoveInt32(const std::string& key);
    bool RemoveString(const std::string& key);
    /// The stored text of an entry as it is (Base64, unchecked), for keeping an unreadable value
    /// aside; false when there is none or this is the placeholder.
    bool TryGetStoredInt32Text(const std::string& key, std::string& text);
    bool TryGetStoredStringText(const std::string& key, std::string& text);

    /// Asks the engine to write its preferences to disk now.
    void Save();
    /// Deletes every entry of the engine's preferences.
    void Clear();
    /// Empties both maps' entry-name caches.
    void ClearKeyCache();

    /// False for the placeholder.
    bool IsPlaceholder() const { return _backingStore == nullptr; }

private:
    EncryptedPrefs() = default;
    static std::unique_ptr<EncryptedPrefs> CreatePlaceholder();

    std::unique_ptr<IMap<std::string, std::int32_t>> _int32Map;
    std::unique_ptr<IMap<std::string, std::string>> _stringMap;
    // What the two maps share; null in the placeholder.
    std::unique_ptr<DeterministicEncryption> _deterministicEncryption;
    std::unique_ptr<KeyEncoder> _keyEncoder;
    std::unique_ptr<Aead> _aead;
    IPreferenceMap* _backingStore = nullptr;
    EncryptedMapBase* _int32Base = nullptr;
    EncryptedMapBase* _stringBase = nullptr;
};

}  // namespace Kestrum::Infrastructure::Encryption
