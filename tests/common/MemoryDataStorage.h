/*
 * Keeps numbers and strings in two separate maps, so one key can hold a value of each kind, and
 * answers a read of an absent key with the caller's default without storing it.
 */
#pragma once
// An IDataStorageService in memory that counts writes, for tests of what sits above the store.
#include <map>
#include <string>

#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Tests {

class MemoryDataStorage : public Infrastructure::Storage::IDataStorageService {
public:
    std::int32_t GetIntOrDefault(const std::string& key, std::int32_t defaultValue) override {
        auto found = ints.find(key);
        return found == ints.end() ? defaultValue : found->second;
    }
    std::string GetStringOrDefault(const std::string& key, const std::string& defaultValue) override {
        auto found = strings.find(key);
        return found == strings.end() ? defaultValue : found->second;
    }
    void SetInt(const std::string& key, std::int32_t value) override {
        // Counts calls, not changes: setting the same value twice makes two writes.
        ++writes;
        ints[key] = value;
    }
    void SetString(const std::string& key, const std::string& value) override {
        ++writes;
        strings[key] = value;
    }

    std::map<std::string, std::int32_t> ints;
    std::map<std::string, std::string> strings;
    int writes = 0;
};

}  // namespace Kestrum::Tests
