/*
 * Keeps preferences in one public ordered map, which the stored value fuzzing also reads directly
 * to learn the names and values that were written.
 */
#pragma once
// The plain preference map in memory, so that fuzzing reads never touch a file.
#include <map>
#include <string>

#include "persistence/encryption/IPreferenceMap.h"

namespace Kestrum::Tests::Fuzz {

class MemoryPreferenceMap : public Infrastructure::Encryption::IPreferenceMap {
public:
    void Set(const std::string& key, const std::string& value) override { entries[key] = value; }
    bool ContainsKey(const std::string& key) override { return entries.contains(key); }
    // Leaves `value` untouched when the key is absent.
    bool TryGetValue(const std::string& key, std::string& value) override {
        auto found = entries.find(key);
        if (found == entries.end()) return false;
        value = found->second;
        return true;
    }
    // Answers true even if there was nothing to remove.
    bool Remove(const std::string& key) override {
        entries.erase(key);
        return true;
    }
    // Nothing to write out: `entries` is the only store.
    void Save() override {}
    void Clear() override { entries.clear(); }

    std::map<std::string, std::string> entries;
};

}  // namespace Kestrum::Tests::Fuzz
