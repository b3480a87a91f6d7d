/*
 * Converts bytes to Base64 text with a table of character pairs, and back with OpenSSL's block
 * decoder. Both Encode overloads end in EncodeInto, which writes into a string already resized to
 * the exact length. TryDecode first drops whitespace and validates the rest, because it needs the
 * padding count to cut the decoder's answer, which comes in whole groups of three. The vector
 * overload only sizes the buffer around the span overload.
 */
#include "engine/crypto/Base64.h"

#include <array>
#include <bit>
#include <climits>
#include <cstring>

#include <openssl/evp.h>

namespace Kestrum::Engine {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The two characters of every 12-bit value: a group of three bytes is two look-ups and two stores.
/// The item store's value is tens of kilobytes, encoded on every save.
struct CharacterPairs {
    std::array<std::array<char, 2>, 4096> pairs{};
    constexpr CharacterPairs() {
        // The upper six bits choose the first character and the lower six the second: index 1
        // gives "AB", index 4095 gives "//". The table is built at compile time.
        for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {Alphabet[i >> 6], Alphabet[i & 63]};
    }
};
constexpr CharacterPairs Pairs;

// Writes 4 characters for each started group of 3 bytes and no terminator, so `out` must have room
// for all of them.
void EncodeInto(std::span<const std::uint8_t> bytes, char* out) {
    const std::uint8_t* in = bytes.data();
    const std::size_t whole = bytes.size() / 3 * 3;
    std::size_t i = 0;
    // Two groups a step, read as one big-endian word (of which the last two bytes wait for the next step).
    for (; i + 8 <= bytes.size(); i += 6, out += 8) {
        // Eight bytes are loaded but six are used, which is why the loop needs i + 8 within the
        // input and not i + 6. The byte swap puts the first input byte on top, so the shifts 52,
        // 40, 28 and 16 pick the four 12-bit values in text order.
        std::uint64_t word = 0;
        std::memcpy(&word, in + i, sizeof word);
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        std::memcpy(out, Pairs.pairs[(word >> 52) & 0xfff].data(), 2);
        std::memcpy(out + 2, Pairs.pairs[(word >> 40) & 0xfff].data(), 2);
        std::memcpy(out + 4, Pairs.pairs[(word >> 28) & 0xfff].data(), 2);
        std::memcpy(out + 6, Pairs.pairs[(word >> 16) & 0xfff].data(), 2);
    }
    // Takes the whole groups that the wide loop couldn't read. "Man" is 0x4D616E: 0x4D6 gives "TW"
    // and 0x16E gives "Fu".
    for (; i < whole; i += 3, out += 4) {
        const std::uint32_t group = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        std::memcpy(out, Pairs.pairs[group >> 12].data(), 2);
        std::memcpy(out + 2, Pairs.pairs[group & 0xfff].data(), 2);
    }
    const std::size_t rest = bytes.size() - whole;
    if (rest == 0) return;
    // One or two bytes are left, and the missing ones count as zero bits. The single byte 0x4D
    // gives indices 19 and 16, so "TQ==".
    const std::uint32_t group = (std::uint32_t{in[whole]} << 16) | (rest == 2 ? std::uint32_t{in[whole + 1]} << 8 : 0u);
    out[0] = Alphabet[group >> 18];
    out[1] = Alphabet[(group >> 12) & 63];
    out[2] = rest == 2 ? Alphabet[(group >> 6) & 63] : '=';
    out[3] = '=';
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    Encode(bytes, text);
    return text;
}

void Base64::Encode(std::span<const std::uint8_t> bytes, std::string& text) {
    text.clear();
    if (bytes.empty()) return;
    // Rounds up to whole groups: 4 bytes make 2 groups and 8 characters.
    text.resize(4 * ((bytes.size() + 2) / 3));
    EncodeInto(bytes, text.data());
}

std::optional<std::size_t> Base64::TryDecode(std::string_view text, std::span<std::uint8_t> destination) {
    std::string compact;
    std::string_view input = text;
    for (char c : text) {
        if (IsSkipped(c)) {
            // The copy is made only once whitespace is found, so text without it is decoded in
            // place. `compact` lives outside the loop because `input` refers to its storage from
            // here on.
            compact.reserve(text.size());
            for (char k : text)
                if (!IsSkipped(k)) compact.push_back(k);
            input = compact;
            break;
        }
    }
    if (input.size() % 4 != 0 || input.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    if (input.empty()) return 0;
    std::size_t padding = 0;
    for (char c : input) {
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0 || !IsAlphabet(c)) return std::nullopt;  // padding only at the very end
    }
    if (padding > 2) return std::nullopt;
    const std::size_t whole = MaxDecodedLength(input.size());
    // The decoder writes the padding's bytes too, so "TQ==" needs room for 3 bytes although the
    // answer is 1.
    if (destination.size() < whole) return std::nullopt;
    // EVP_DecodeBlock answers whole groups of three bytes, padding included; the padding is cut here.
    const int written = EVP_DecodeBlock(destination.data(), reinterpret_cast<const unsigned char*>(input.data()),
                                        static_cast<int>(input.size()));
    if (written < 0 || static_cast<std::size_t>(written) != whole) return std::nullopt;
    return whole - padding;
}

bool Base64::TryDecode(std::string_view text, std::vector<std::uint8_t>& bytes) {
    // The length still counts whitespace, so this may be larger than needed. The second resize
    // trims it, and leaves the vector empty on failure.
    bytes.resize(MaxDecodedLength(text.size()));
    auto length = TryDecode(text, std::span<std::uint8_t>(bytes));
    bytes.resize(length.value_or(0));
    return length.has_value();
}

}  // namespace Kestrum::Engine
