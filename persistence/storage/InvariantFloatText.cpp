/*
 * Turns floats into fixed-point text and back without regard to the locale. Format also writes
 * signs, "NaN" and "Infinity", which TryParse rejects.
 */
#include "persistence/storage/InvariantFloatText.h"

#include <charconv>
#include <cmath>

namespace Kestrum::Infrastructure::Storage {

std::string InvariantFloatText::Format(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Room enough for the extremes: the largest float takes 39 digits, the smallest, 1e-45, 47
    // characters.
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    return std::string(text, end);
}

std::optional<float> InvariantFloatText::TryParse(std::string_view text) {
    int digits = 0;
    int points = 0;
    // Screens the text first because from_chars alone would accept "-1" or "inf". Here ".5" passes
    // and "1.2.3" fails.
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            if (++points > 1) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Kestrum::Infrastructure::Storage
