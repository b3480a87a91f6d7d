#pragma once
// A minimal map interface: the encrypted maps and the engine-backed string map share it.

namespace Kestrum::Infrastructure::Encryption {

template <class TKey, class TValue>
class IMap {
public:
    virtual ~IMap() = default;
    /// Stores `value` under `key`, replacing what was there.
    virtual void Set(const TKey& key, const TValue& value) = 0;
    virtual bool ContainsKey(const TKey& key) = 0;
    /// True with `value` set when the key holds a readable value; false leaves `value` at its zero value.
    virtual bool TryGetValue(const TKey& key, TValue& value) = 0;
    virtual bool Remove(const TKey& key) = 0;
};

}  // namespace Kestrum::Infrastructure::Encryption
