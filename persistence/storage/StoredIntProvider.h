/*
 * Connects the cached provider to the store's integer calls with no conversion, so every 32-bit
 * value, zero and negatives included, can be stored and a missing key gives the default.
 */
#pragma once
#include <cstdint>

#include "persistence/storage/StoredDataProvider.h"

namespace Kestrum::Infrastructure::Storage {

class StoredIntProvider : public StoredDataProvider<std::int32_t> {
public:
    using StoredDataProvider::StoredDataProvider;

protected:
    std::int32_t LoadValue() override { return _dataStorageService.GetIntOrDefault(Key(), DefaultValue()); }
    void SaveValue(const std::int32_t& value) override { _dataStorageService.SetInt(Key(), value); }
};

}  // namespace Kestrum::Infrastructure::Storage
