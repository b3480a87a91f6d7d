#pragma once
// A 32-bit integer of the economy that never sits in memory in the clear: it is kept XORed with a
// per-object random mask, renewed on every write. Behaves as a plain int; JSON sees the plain value.
#include <cstdint>

#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::Values {

class EncryptedInt {
public:
    EncryptedInt() : EncryptedInt(0) {}
    EncryptedInt(std::int32_t value) { SetValue(value); }  // NOLINT: converts from the plain number, by design

    std::int32_t Value() const { return static_cast<std::int32_t>(_masked ^ _mask); }
    void SetValue(std::int32_t value);

    operator std::int32_t() const { return Value(); }  // NOLINT: converts to the plain number, by design

    friend bool operator==(const EncryptedInt& a, const EncryptedInt& b) { return a.Value() == b.Value(); }

private:
    std::uint32_t _masked = 0;
    std::uint32_t _mask = 0;
};

/// Writes the plain integer.
void to_json(Serialization::Json& json, const EncryptedInt& value);
/// Reads as EncryptedIntConverter does; a token that gives no number leaves 0.
void from_json(const Serialization::Json& json, EncryptedInt& value);

}  // namespace Kestrum::Infrastructure::Values
