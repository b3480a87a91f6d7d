/*
 * Turns an optional EncryptedInt into JSON and back. Write unwraps the number; Read chooses its
 * path by the kind of JSON token. The numeric branches test the 32-bit range before they narrow
 * and throw when it is exceeded, while a string that is malformed or out of range gives an empty
 * result through ParseInt32.
 */
#include "persistence/values/EncryptedIntConverter.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "persistence/serialization/JsonSerializationException.h"
#include "persistence/values/NumberText.h"

namespace Kestrum::Infrastructure::Values {
namespace {

// Both bounds are exact as doubles, so the comparisons in Read lose nothing to conversion.
constexpr double MinInt = static_cast<double>(std::numeric_limits<std::int32_t>::min());
constexpr double MaxInt = static_cast<double>(std::numeric_limits<std::int32_t>::max());

[[noreturn]] void ThrowOverflow() {
    throw Serialization::JsonSerializationException("Value was either too large or too small for an Int32.");
}

/// Integer text as the invariant culture reads it: surrounding white space, an optional sign, digits.
std::optional<std::int32_t> ParseInt32(std::string_view number) {
    // With false, a trailing sign stays in the text, so "5-" fails the digit test below.
    const auto [text, negative] = SplitSign(number, false);
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : text) {
        magnitude = magnitude * 10 + (c - '0');
        // Testing after each digit keeps a long text from overflowing the 64-bit sum. 2147483648
        // is let through here because "-2147483648" is valid; without the minus sign the range
        // test below rejects it.
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

Serialization::Json EncryptedIntConverter::Write(const std::optional<EncryptedInt>& value) {
    if (!value) return Serialization::Json(nullptr);
    return Serialization::Json(value->Value());
}

std::optional<EncryptedInt> EncryptedIntConverter::Read(const Serialization::Json& json) {
    switch (json.type()) {
        case Serialization::Json::value_t::number_integer: {
            const auto v = json.get<std::int64_t>();
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                ThrowOverflow();
            return EncryptedInt(static_cast<std::int32_t>(v));
        }
        // The JSON parser stores a non-negative integer as unsigned: 5 arrives here, -5 in the
        // branch above.
        case Serialization::Json::value_t::number_unsigned: {
            const auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) ThrowOverflow();
            return EncryptedInt(static_cast<std::int32_t>(v));
        }
        case Serialization::Json::value_t::number_float: {
            const double v = json.get<double>();
            // NaN compares false with both bounds and would otherwise reach the cast, which is
            // undefined for it.
            if (!std::isfinite(v)) ThrowOverflow();
            const double rounded = std::nearbyint(v);  // the default rounding mode: to nearest, ties to even
            // Tested after rounding: 2147483647.4 becomes 2147483647 and passes, 2147483647.5
            // becomes 2147483648 and throws.
            if (rounded < MinInt || rounded > MaxInt) ThrowOverflow();
            return EncryptedInt(static_cast<std::int32_t>(rounded));
        }
        case Serialization::Json::value_t::string: {
            auto parsed = ParseInt32(json.get_ref<const std::string&>());
            if (!parsed) return std::nullopt;
            return EncryptedInt(*parsed);
        }
        default: return std::nullopt;
    }
}

}  // namespace Kestrum::Infrastructure::Values
