/*
 * Turns logical keys into entry names through a cache held by each map, and passes lookups and
 * removals on to the backing store under those names.
 */
#include "persistence/encryption/EncryptedMapBase.h"

namespace Kestrum::Infrastructure::Encryption {

EncryptedMapBase::EncryptedMapBase(IPreferenceMap& backingStore, KeyEncoder& keyEncoder, int typeCode)
    : _backingStore(backingStore), _keyEncoder(keyEncoder), _typeCode(typeCode) {}

const std::string& EncryptedMapBase::EntryName(const std::string& key) {
    auto found = _keyCache.find(key);
    if (found != _keyCache.end()) return found->second;
    // The returned reference points into the cache: later inserts leave it valid, but removing
    // this key or clearing the cache ends it.
    return _keyCache.emplace(key, _keyEncoder.Encode(key, _typeCode)).first->second;
}

bool EncryptedMapBase::TryGetStoredText(const std::string& key, std::string& text) {
    return _backingStore.TryGetValue(EntryName(key), text);
}

bool EncryptedMapBase::ContainsKeyCore(const std::string& key) { return _backingStore.ContainsKey(EntryName(key)); }

bool EncryptedMapBase::RemoveCore(const std::string& key) {
    std::string name;
    if (auto found = _keyCache.find(key); found != _keyCache.end()) {
        // Taken out before the erase destroys it, as the store still needs the name below.
        name = std::move(found->second);
        _keyCache.erase(found);
    } else {
        name = _keyEncoder.Encode(key, _typeCode);
    }
    return _backingStore.Remove(name);
}

}  // namespace Kestrum::Infrastructure::Encryption
