#pragma once
// An in-memory key/value store in place of the encrypted one, for tests of what sits on top.
#include <map>
#include <string>

#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Tests {

class MemoryStorage : public Infrastructure::Storage::IDataStorageService {
public:
    std::int32_t GetIntOrDefault(const std::string& key, std::int32_t defaultValue) override {
        auto it = ints.find(key);
        return it == ints.end() ? defaultValue : it->second;
    }
    std::string GetStringOrDefault(const std::string& key, const std::string& defaultValue) override {
        auto it = strings.find(key);
        return it == strings.end() ? defaultValue : it->second;
    }
    void SetInt(const std::string& key, std::int32_t value) override { ints[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { strings[key] = value; }

    std::map<std::string, std::int32_t> ints;
    std::map<std::string, std::string> strings;
};

}  // namespace Kestrum::Tests
