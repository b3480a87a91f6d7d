/*
 * Adapts the cached provider to enumerations by casting to and from the store's 32-bit integers.
 */
#pragma once
// An enumeration over a 32-bit integer, stored as its integer value.
#include <cstdint>
#include <type_traits>

#include "persistence/storage/StoredDataProvider.h"

namespace Kestrum::Infrastructure::Storage {

template <class TEnum>
class StoredIntEnumProvider : public StoredDataProvider<TEnum> {
    static_assert(std::is_enum_v<TEnum>, "StoredIntEnumProvider stores enumerations");

public:
    using StoredDataProvider<TEnum>::StoredDataProvider;

protected:
    // The stored number isn't checked against the enumerators, so code that switches on the result
    // needs a path for one that matches none.
    TEnum LoadValue() override {
        // The base depends on TEnum, so its members are found only through this->.
        return static_cast<TEnum>(
            this->_dataStorageService.GetIntOrDefault(this->Key(), static_cast<std::int32_t>(this->DefaultValue())));
    }
    void SaveValue(const TEnum& value) override {
        this->_dataStorageService.SetInt(this->Key(), static_cast<std::int32_t>(value));
    }
};

}  // namespace Kestrum::Infrastructure::Storage
