/*
 * Converts masked floats to and from JSON numbers. Read picks a route by token type: numbers go
 * through FromNumber, strings through FromText, and both imitate a decimal type's range and
 * precision before narrowing to float. Bad text and values out of range throw
 * JsonSerializationException, while tokens of other types give nullopt. Writing goes through
 * FloatNumber, which picks the double that prints shortest.
 */
#include "persistence/values/EncryptedFloatConverter.h"

#include <charconv>
#include <cmath>
#include <string>

#include "persistence/serialization/JsonSerializationException.h"
#include "persistence/values/NumberText.h"

namespace Kestrum::Infrastructure::Values {
namespace {

// The largest magnitude a decimal number holds.
constexpr double DecimalMax = 79228162514264337593543950335.0;

[[noreturn]] void ThrowOverflow() {
    throw Serialization::JsonSerializationException("Value was either too large or too small for a Decimal.");
}

float ToFloat(const char* begin, const char* end) {
    float value = 0;
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Underflow to zero is fine; anything else was caught by the range check before.
        return 0.0f;
    }
    // The whole range must be consumed; a number followed by leftover characters is an error, not
    // a partial result.
    if (error != std::errc() || stop != end) throw Serialization::JsonSerializationException("Invalid number text.");
    return value;
}

/// A number token through a decimal: 15 significant digits, as a double becomes a decimal.
float FromNumber(double v) {
    // Checked before narrowing, so that the out-of-range result further down can only mean a value
    // too small for a float.
    if (!std::isfinite(v) || std::fabs(v) > DecimalMax) ThrowOverflow();
    // Locale-independent conversions throughout: the device's culture never changes the number.
    char text[64];
    // Fifteen digits drop the noise of binary doubles: 0.30000000000000004 becomes "0.3" and then
    // the float nearest to that.
    auto [end, error] = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15);
    if (error != std::errc()) ThrowOverflow();
    float value = 0;
    auto [stop, parseError] = std::from_chars(text, end, value, std::chars_format::general);
    if (parseError == std::errc::result_out_of_range) return 0.0f;  // underflow
    if (parseError != std::errc() || stop != end) throw Serialization::JsonSerializationException("Invalid number.");
    return value;
}

/// Decimal text in "en-US": white space around, a leading or trailing sign, digits with ","
/// group separators, one "." decimal point.
std::optional<float> FromText(std::string_view number) {
    // The sign is taken off first, so the loop sees only the magnitude and rejects any sign left
    // in it.
    const auto [text, negative] = SplitSign(number, true);
    std::string digits;
    bool point = false;
    int count = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            // Counts digits only, so that "." or a lone sign is refused.
            ++count;
        } else if (c == ',' && !point) {
            // Commas are dropped without checking the group sizes: "1,234.5" gives "1234.5", and
            // "1,2" gives "12". After the decimal point a comma makes the text invalid.
            continue;
        } else if (c == '.' && !point) {
            point = true;
            digits.push_back('.');
        } else {
            return std::nullopt;
        }
    }
    if (count == 0) return std::nullopt;
    double magnitude = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, std::chars_format::fixed);
    if (magnitude > DecimalMax) ThrowOverflow();
    const float value = ToFloat(digits.data(), digits.data() + digits.size());
    // The sign goes back on last, so "-0" reads as negative zero.
    return negative ? -value : value;
}

}  // namespace

Serialization::Json EncryptedFloatConverter::FloatNumber(float value) {
    if (!std::isfinite(value)) return Serialization::Json(static_cast<double>(value));  // the library writes null
    char text[64];
    // Widening 0.1f directly would give 0.10000000149011612. Its shortest text is "0.1", and
    // parsing that as a double gives the number the library prints as 0.1.
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return Serialization::Json(static_cast<double>(value));
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return Serialization::Json(shortest);
}

Serialization::Json EncryptedFloatConverter::Write(const std::optional<EncryptedFloat>& value) {
    if (!value) return Serialization::Json(nullptr);
    return FloatNumber(value->Value());
}

std::optional<EncryptedFloat> EncryptedFloatConverter::Read(const Serialization::Json& json) {
    switch (json.type()) {
        case Serialization::Json::value_t::number_integer:
            // Integers take the same route and end at float precision: 16777217 reads as 16777216.
            return EncryptedFloat(FromNumber(static_cast<double>(json.get<std::int64_t>())));
        case Serialization::Json::value_t::number_unsigned:
            return EncryptedFloat(FromNumber(static_cast<double>(json.get<std::uint64_t>())));
        case Serialization::Json::value_t::number_float: return EncryptedFloat(FromNumber(json.get<double>()));
        case Serialization::Json::value_t::string: {
            auto value = FromText(json.get_ref<const std::string&>());
            // Text that isn't a number throws, unlike null or a boolean, so a caller's fallback
            // for nullopt doesn't cover it.
            if (!value)
                throw Serialization::JsonSerializationException("Could not convert string to decimal: " +
                                                                json.get<std::string>());
            return EncryptedFloat(*value);
        }
        // Null, booleans, arrays and objects end here.
        default: return std::nullopt;
    }
}

}  // namespace Kestrum::Infrastructure::Values
