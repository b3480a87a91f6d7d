#pragma once
// Floats as stored text: decimal digits with a decimal point, never an exponent or group
// separators, and a reader that accepts digits and one decimal point only (so no sign either).
#include <optional>
#include <string>
#include <string_view>

namespace Kestrum::Infrastructure::Storage {

class InvariantFloatText {
public:
    /// The shortest fixed-point text that reads back as exactly `value` ("0.25", "3", "0.0001").
    static std::string Format(float value);
    /// The value of text made of digits and at most one decimal point (at least one digit);
    /// nullopt for anything else: signs, exponents, white space, other characters, empty text.
    static std::optional<float> TryParse(std::string_view text);
};

}  // namespace Kestrum::Infrastructure::Storage
