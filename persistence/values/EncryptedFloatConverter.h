#pragma once
// JSON form of EncryptedFloat: written as the plain float (no number: null), in its shortest
// decimal form. Read from an integer, float or string token, through a decimal number read in the
// "en-US" culture whatever the device's culture; any other token gives none.
#include <optional>

#include "persistence/serialization/Json.h"
#include "persistence/values/EncryptedFloat.h"

namespace Kestrum::Infrastructure::Values {

class EncryptedFloatConverter {
public:
    static Serialization::Json Write(const std::optional<EncryptedFloat>& value);
    static std::optional<EncryptedFloat> Read(const Serialization::Json& json);

    /// A JSON number holding `value` as its shortest decimal text, so 0.1f writes as 0.1.
    static Serialization::Json FloatNumber(float value);
};

}  // namespace Kestrum::Infrastructure::Values
