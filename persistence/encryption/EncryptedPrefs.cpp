/*
 * Gives typed access to encrypted integers and strings, each type going through its own map over
 * one preference store. Create builds the ciphers, the key encoder and the two maps, and ties them
 * together. One process-wide instance sits behind State(); until TrySetShared fills it, Shared()
 * hands out a placeholder built from sentinel maps. In that placeholder the base-map and
 * backing-store pointers stay null, so the methods that use them test for it.
 */
#include "persistence/encryption/EncryptedPrefs.h"

#include "persistence/encryption/EncryptedMap.h"
#include "persistence/encryption/Int32Aead.h"
#include "persistence/encryption/PrefsMap.h"
#include "persistence/encryption/SentinelMap.h"
#include "persistence/encryption/StringAead.h"

namespace Kestrum::Infrastructure::Encryption {
namespace {

struct SharedState {
    std::unique_ptr<EncryptedPrefs> s_shared;
    std::unique_ptr<EncryptedPrefs> s_sentinel;
    bool _wasInitialized = false;
};

// The static is built on the first call, so callers that run during the start-up of other files
// find it ready.
SharedState& State() {
    static SharedState state;
    return state;
}

}  // namespace

std::unique_ptr<EncryptedPrefs> EncryptedPrefs::CreatePlaceholder() {
    std::unique_ptr<EncryptedPrefs> prefs(new EncryptedPrefs());
    prefs->_int32Map = std::make_unique<SentinelMap<std::int32_t>>();
    prefs->_stringMap = std::make_unique<SentinelMap<std::string>>();
    return prefs;
}

EncryptedPrefs& EncryptedPrefs::Shared() {
    auto& state = State();
    if (state.s_shared) return *state.s_shared;
    // Made once and not dropped when a real store is installed, so references handed out earlier
    // stay valid; their holders must call Shared() again to reach the real store.
    if (!state.s_sentinel) state.s_sentinel = CreatePlaceholder();
    return *state.s_sentinel;
}

bool EncryptedPrefs::TrySetShared(std::span<const std::uint8_t> rgbMasterKey) {
    auto& state = State();
    if (state.s_shared) return false;
    // If Create throws, s_shared is still empty and the flag still false, so a later call can try
    // again.
    state.s_shared = Create(rgbMasterKey);
    state._wasInitialized = true;
    return true;
}

bool EncryptedPrefs::WasInitialized() { return State()._wasInitialized; }

void EncryptedPrefs::ResetShared() {
    auto& state = State();
    // Destroys the store, so references that Shared() gave to it must not be used from here on.
    state.s_shared.reset();
    state._wasInitialized = false;
}

std::unique_ptr<EncryptedPrefs> EncryptedPrefs::Create(std::span<const std::uint8_t> rgbMasterKey) {
    return Create(rgbMasterKey, PrefsMap::Default());
}

std::unique_ptr<EncryptedPrefs> EncryptedPrefs::Create(std::span<const std::uint8_t> rgbMasterKey,
                                                       IPreferenceMap& backingStore,
                                                       const EncryptionSettings& settings) {
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<EncryptedPrefs> prefs(new EncryptedPrefs());
    prefs->_deterministicEncryption = DeterministicEncryption::Create(rgbMasterKey, settings);
    // Owned by prefs because each map keeps only a reference to the encoder.
    prefs->_keyEncoder = std::make_unique<KeyEncoder>(*prefs->_deterministicEncryption);
    prefs->_aead = Aead::Create(rgbMasterKey);
    auto ints = std::make_unique<EncryptedMap<std::int32_t>>(
        backingStore, *prefs->_keyEncoder, EncryptedMapBase::Int32TypeCode, std::make_unique<Int32Aead>(*prefs->_aead));
    auto strings =
        std::make_unique<EncryptedMap<std::string>>(backingStore, *prefs->_keyEncoder, EncryptedMapBase::StringTypeCode,
                                                    std::make_unique<StringAead>(*prefs->_aead));
    // Taken before the moves below, which leave ints and strings null; the objects themselves stay
    // where they are. These second pointers are needed because IMap offers neither ClearKeyCache
    // nor TryGetStoredText.
    prefs->_int32Base = ints.get();
    prefs->_stringBase = strings.get();
    prefs->_int32Map = std::move(ints);
    prefs->_stringMap = std::move(strings);
    // Not owned: the caller's map must outlive this object.
    prefs->_backingStore = &backingStore;
    return prefs;
}

// Members are destroyed in reverse order of declaration and the maps are declared first, so
// without the resets they would outlive the encoder and ciphers.
EncryptedPrefs::~EncryptedPrefs() {
    // The maps hold references to the cipher objects: they go first.
    _int32Map.reset();
    _stringMap.reset();
}

// The flag decides, not the value: a stored 0 is answered as 0 even when the default is 5. The
// default covers both a missing entry and one that fails authentication.
std::int32_t EncryptedPrefs::GetInt32OrDefault(const std::string& key, std::int32_t defaultValue) {
    std::int32_t value = 0;
    return _int32Map->TryGetValue(key, value) ? value : defaultValue;
}

std::string EncryptedPrefs::GetStringOrDefault(const std::string& key, const std::string& defaultValue) {
    std::string value;
    return _stringMap->TryGetValue(key, value) ? value : defaultValue;
}

std::string EncryptedPrefs::GetStringOrEmpty(const std::string& key) { return GetStringOrDefault(key, {}); }

bool EncryptedPrefs::TryGetInt32(const std::string& key, std::int32_t& value) {
    return _int32Map->TryGetValue(key, value);
}

bool EncryptedPrefs::TryGetString(const std::string& key, std::string& value) {
    return _stringMap->TryGetValue(key, value);
}

void EncryptedPrefs::SetInt32(const std::string& key, std::int32_t value) { _int32Map->Set(key, value); }

void EncryptedPrefs::SetString(const std::string& key, const std::string& value) { _stringMap->Set(key, value); }

bool EncryptedPrefs::TryGetStoredInt32Text(const std::string& key, std::string& text) {
    return _int32Base && _int32Base->TryGetStoredText(key, text);
}

bool EncryptedPrefs::TryGetStoredStringText(const std::string& key, std::string& text) {
    return _stringBase && _stringBase->TryGetStoredText(key, text);
}

// Looks only for the entry name and decrypts nothing, so in an installed store a tampered value
// answers true here but false from TryGetInt32.
bool EncryptedPrefs::ContainsInt32(const std::string& key) { return _int32Map->ContainsKey(key); }

bool EncryptedPrefs::ContainsString(const std::string& key) { return _stringMap->ContainsKey(key); }

// A string under the same logical key stays, since its type code gives it another entry name.
bool EncryptedPrefs::RemoveInt32(const std::string& key) { return _int32Map->Remove(key); }

bool EncryptedPrefs::RemoveString(const std::string& key) { return _stringMap->Remove(key); }

// The placeholder has no backing store of its own, so this call and Clear then act on the
// process's preferences.
void EncryptedPrefs::Save() { (_backingStore ? *_backingStore : PrefsMap::Default()).Save(); }

void EncryptedPrefs::Clear() { (_backingStore ? *_backingStore : PrefsMap::Default()).Clear(); }

// Costs no data: a dropped name is encrypted again, to the same text, at its next use.
void EncryptedPrefs::ClearKeyCache() {
    if (_int32Base) _int32Base->ClearKeyCache();
    if (_stringBase) _stringBase->ClearKeyCache();
}

}  // namespace Kestrum::Infrastructure::Encryption
