#pragma once
// JSON form of EncryptedInt: written as the plain integer (no number: null). Read from an integer
// or float token (a fraction to the nearest integer, a half to the even one; outside the 32-bit
// range an error) or a string token that parses as a 32-bit integer; any other token gives none.
#include <optional>

#include "persistence/serialization/Json.h"
#include "persistence/values/EncryptedInt.h"

namespace Kestrum::Infrastructure::Values {

class EncryptedIntConverter {
public:
    static Serialization::Json Write(const std::optional<EncryptedInt>& value);
    static std::optional<EncryptedInt> Read(const Serialization::Json& json);
};

}  // namespace Kestrum::Infrastructure::Values
