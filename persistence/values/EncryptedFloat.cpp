/*
 * Masks a float by XORing its bit pattern with a mask drawn anew on each write; XORing again with
 * the same mask restores it. The JSON functions work on the plain value through
 * EncryptedFloatConverter.
 */
#include "persistence/values/EncryptedFloat.h"

#include <bit>

#include "persistence/values/EncryptedFloatConverter.h"
#include "persistence/values/MaskSource.h"

namespace Kestrum::Infrastructure::Values {

float EncryptedFloat::Value() const { return std::bit_cast<float>(_masked ^ _mask); }

void EncryptedFloat::SetValue(float value) {
    _mask = MaskSource::Next();
    _masked = std::bit_cast<std::uint32_t>(value) ^ _mask;
}

void to_json(Serialization::Json& json, const EncryptedFloat& value) { json = EncryptedFloatConverter::Write(value); }

void from_json(const Serialization::Json& json, EncryptedFloat& value) {
    // A token that gives no number, such as null, becomes 0.
    value = EncryptedFloatConverter::Read(json).value_or(EncryptedFloat(0.0f));
}

}  // namespace Kestrum::Infrastructure::Values
