/*
 * Writes the bytes of a text as decimal numbers and reads them back. Encode gives one fixed form,
 * while Decode takes what it can: a piece that ParseInt32 cannot read is dropped without a report.
 * Damaged input therefore gives a different text, not an error, and it is left to the caller's
 * parsing to notice.
 */
#include "services/config/CharacterCodeText.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace Kestrum::Config {

namespace {

bool IsNumberWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

/// A signed 32-bit decimal with optional surrounding white space and one leading sign.
std::optional<std::int32_t> ParseInt32(std::string_view piece) {
    while (!piece.empty() && IsNumberWhiteSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsNumberWhiteSpace(piece.back())) piece.remove_suffix(1);
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    if (piece.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stops before value can overflow, however many digits follow. 2147483648 still passes
        // because with a minus sign it is INT32_MIN; without one the check below refuses it.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::string CharacterCodeText::Encode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 4);
    char digits[4];
    for (unsigned char c : text) {
        // The largest byte, 255, takes three digits, so the four-character buffer is always enough
        // and the error code can be ignored.
        auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), static_cast<unsigned>(c));
        (void)ec;
        out.append(digits, end);
        out.push_back(' ');
    }
    return out;
}

std::string CharacterCodeText::Decode(std::string_view encoded) {
    std::string out;
    out.reserve(encoded.size() / 3 + 1);
    std::size_t start = 0;
    while (true) {
        // For "123 125 " the spaces are found at 3 and 7, and the search from 8 finds none and
        // ends the loop.
        const std::size_t space = encoded.find(' ', start);
        if (space == std::string_view::npos) break;  // the last piece is never read
        if (auto value = ParseInt32(encoded.substr(start, space - start)))
            out.push_back(static_cast<char>(static_cast<std::uint32_t>(*value) & 0xFFu));
        start = space + 1;
    }
    return out;
}

}  // namespace Kestrum::Config
