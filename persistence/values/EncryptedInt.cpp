/*
 * Masks the integer on write and passes its plain value to and from JSON through
 * EncryptedIntConverter.
 */
#include "persistence/values/EncryptedInt.h"

#include "persistence/values/EncryptedIntConverter.h"
#include "persistence/values/MaskSource.h"

namespace Kestrum::Infrastructure::Values {

void EncryptedInt::SetValue(std::int32_t value) {
    // The new mask must be set before the XOR below, because Value() undoes it with the stored
    // _mask.
    _mask = MaskSource::Next();
    _masked = static_cast<std::uint32_t>(value) ^ _mask;
}

void to_json(Serialization::Json& json, const EncryptedInt& value) { json = EncryptedIntConverter::Write(value); }

void from_json(const Serialization::Json& json, EncryptedInt& value) {
    value = EncryptedIntConverter::Read(json).value_or(EncryptedInt(0));
}

}  // namespace Kestrum::Infrastructure::Values
