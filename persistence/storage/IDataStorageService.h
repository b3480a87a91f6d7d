#pragma once
// The durable key/value store of all player state: 32-bit integers and strings under string keys.
// An integer and a string under one key never collide.
#include <cstdint>
#include <string>

namespace Kestrum::Infrastructure::Storage {

class IDataStorageService {
public:
    virtual ~IDataStorageService() = default;
    /// The stored integer, or `defaultValue` when there is none or it does not authenticate.
    virtual std::int32_t GetIntOrDefault(const std::string& key, std::int32_t defaultValue) = 0;
    virtual std::string GetStringOrDefault(const std::string& key, const std::string& defaultValue) = 0;
    /// Writes through at once; flushing to disk is the engine's preference store's business.
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

}  // namespace Kestrum::Infrastructure::Storage
