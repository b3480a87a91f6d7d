#pragma once
// A boolean stored as an integer: 1 for true, 0 for false; any stored integer above 0 reads as true.
#include "persistence/storage/StoredDataProvider.h"

namespace Kestrum::Infrastructure::Storage {

class StoredBoolProvider : public StoredDataProvider<bool> {
public:
    using StoredDataProvider::StoredDataProvider;

protected:
    bool LoadValue() override;
    void SaveValue(const bool& value) override;
};

}  // namespace Kestrum::Infrastructure::Storage
