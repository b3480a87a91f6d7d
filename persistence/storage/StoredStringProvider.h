/*
 * Connects the cached provider to the store's string calls with no conversion; the text is passed
 * on as it is, and a missing key gives the default.
 */
#pragma once
#include <string>

#include "persistence/storage/StoredDataProvider.h"

namespace Kestrum::Infrastructure::Storage {

class StoredStringProvider : public StoredDataProvider<std::string> {
public:
    using StoredDataProvider::StoredDataProvider;

protected:
    std::string LoadValue() override { return _dataStorageService.GetStringOrDefault(Key(), DefaultValue()); }
    void SaveValue(const std::string& value) override { _dataStorageService.SetString(Key(), value); }
};

}  // namespace Kestrum::Infrastructure::Storage
