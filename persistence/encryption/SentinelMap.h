/*
 * Stands in for a real map where none is set up yet: writes are dropped, lookups and removals
 * answer false, and each call logs a warning with the key. Callers therefore go on running, but
 * nothing they set can be read back.
 */
#pragma once
// The map of the placeholder store: every operation warns and does nothing, reads answer absent.
#include <string>

#include "engine/core/Log.h"
#include "persistence/encryption/IMap.h"

namespace Kestrum::Infrastructure::Encryption {

template <class T>
class SentinelMap : public IMap<std::string, T> {
public:
    void Set(const std::string& key, const T&) override {
        Engine::Log::Warning("[IMap.set_Item] The map is not initialized. Key: {0}", key);
    }
    bool ContainsKey(const std::string& key) override {
        Engine::Log::Warning("[IMap.ContainsKey] The map is not initialized. Key: {0}", key);
        return false;
    }
    bool TryGetValue(const std::string& key, T& value) override {
        Engine::Log::Warning("[IMap.TryGetValue] The map is not initialized. Key: {0}", key);
        // Overwrites whatever the caller passed in, so no stale value is mistaken for a stored
        // one; T must be default-constructible.
        value = T{};
        return false;
    }
    bool Remove(const std::string& key) override {
        Engine::Log::Warning("[IMap.Remove] The map is not initialized. Key: {0}", key);
        return false;
    }
};

}  // namespace Kestrum::Infrastructure::Encryption
