#pragma once
// What the typed encrypted maps share: the backing string map and the logical-key-to-entry-name cache.
#include <string>
#include <unordered_map>

#include "persistence/encryption/IPreferenceMap.h"
#include "persistence/encryption/KeyEncoder.h"

namespace Kestrum::Infrastructure::Encryption {

class EncryptedMapBase {
public:
    /// Type codes that keep an integer and a string under one logical key apart.
    static constexpr int Int32TypeCode = 9;
    static constexpr int StringTypeCode = 18;

    EncryptedMapBase(IPreferenceMap& backingStore, KeyEncoder& keyEncoder, int typeCode);
    virtual ~EncryptedMapBase() = default;

    int TypeCode() const { return _typeCode; }
    void ClearKeyCache() { _keyCache.clear(); }
    /// The stored text of `key`'s entry as it is, unchecked; false when there is none.
    bool TryGetStoredText(const std::string& key, std::string& text);

protected:
    /// The entry name of `key`, encrypted once per run and type.
    const std::string& EntryName(const std::string& key);
    bool ContainsKeyCore(const std::string& key);
    bool RemoveCore(const std::string& key);

    IPreferenceMap& _backingStore;
    std::unordered_map<std::string, std::string> _keyCache;
    KeyEncoder& _keyEncoder;
    int _typeCode;
};

}  // namespace Kestrum::Infrastructure::Encryption
