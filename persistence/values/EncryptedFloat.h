#pragma once
// A 32-bit float of the economy kept masked in memory; gives back exactly the bits put in.
#include <cstdint>

#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::Values {

class EncryptedFloat {
public:
    EncryptedFloat() : EncryptedFloat(0.0f) {}
    EncryptedFloat(float value) { SetValue(value); }  // NOLINT: converts from the plain number, by design

    float Value() const;
    void SetValue(float value);

    operator float() const { return Value(); }  // NOLINT: converts to the plain number, by design

    friend bool operator==(const EncryptedFloat& a, const EncryptedFloat& b) { return a.Value() == b.Value(); }

private:
    std::uint32_t _masked = 0;
    std::uint32_t _mask = 0;
};

void to_json(Serialization::Json& json, const EncryptedFloat& value);
void from_json(const Serialization::Json& json, EncryptedFloat& value);

}  // namespace Kestrum::Infrastructure::Values
