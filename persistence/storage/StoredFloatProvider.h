#pragma once
// A float stored as invariant decimal text (InvariantFloatText). Text that the restricted reader
// rejects, a negative number's among them, reads as the default.
#include "persistence/storage/StoredDataProvider.h"

namespace Kestrum::Infrastructure::Storage {

class StoredFloatProvider : public StoredDataProvider<float> {
public:
    using StoredDataProvider::StoredDataProvider;

protected:
    float LoadValue() override;
    void SaveValue(const float& value) override;
};

}  // namespace Kestrum::Infrastructure::Storage
