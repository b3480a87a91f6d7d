/*
 * Validates and repairs UTF-8 with one shared set of rules: runs of ASCII are skipped quickly, and
 * each other lead byte is looked up for its sequence length and allowed second byte. IsWellFormed
 * stops at the first violation, while AppendWellFormed replaces it and carries on. Both must
 * accept the same sequences, because Encode returns text unchanged when the check passes.
 */
#include "persistence/encryption/Utf8Helpers.h"

#include <cstring>

namespace Kestrum::Infrastructure::Encryption {
namespace {

// The three UTF-8 bytes of U+FFFD.
constexpr char Replacement[] = "\xEF\xBF\xBD";

bool InRange(std::uint8_t b, std::uint8_t low, std::uint8_t high) { return b >= low && b <= high; }

/// The length of the run of ASCII bytes at the start of `bytes`.
std::size_t AsciiPrefix(const std::uint8_t* bytes, std::size_t n) {
    std::size_t i = 0;
    // The bound keeps the eight-byte read inside the input, and memcpy makes it valid at any
    // alignment.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        // The mask picks the top bit of each byte, so byte order does not matter. A hit only says
        // that some byte here is not ASCII; the loop below finds which one. For "abc" followed by
        // C3 A9, it stops at 3.
        if (word & 0x8080808080808080ULL) break;
    }
    while (i < n && bytes[i] < 0x80) ++i;
    return i;
}

/// What a lead byte allows: the length of its sequence (0: not a lead byte) and the range of the
/// second byte, which rules out overlong forms, surrogates and anything above U+10FFFF.
struct SequenceRule {
    std::size_t length = 0;
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
};

SequenceRule RuleFor(std::uint8_t lead) {
    SequenceRule rule;
    // C0 and C1 are left out because they could only start overlong forms; like the continuation
    // bytes 80 to BF, they keep length 0.
    if (InRange(lead, 0xC2, 0xDF)) {
        rule.length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        rule.length = 3;
        if (lead == 0xE0) rule.secondLow = 0xA0;   // no overlong forms
        if (lead == 0xED) rule.secondHigh = 0x9F;  // no surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        rule.length = 4;
        if (lead == 0xF0) rule.secondLow = 0x90;   // no overlong forms
        if (lead == 0xF4) rule.secondHigh = 0x8F;  // nothing above U+10FFFF
    }
    return rule;
}

}  // namespace

bool Utf8Helpers::IsWellFormed(std::span<const std::uint8_t> bytes) {
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        i += AsciiPrefix(bytes.data() + i, n - i);
        if (i >= n) break;
        const auto [length, secondLow, secondHigh] = RuleFor(bytes[i]);
        if (length == 0) return false;
        // The length is tested first, so a sequence cut off at the end is rejected before its
        // missing bytes are read.
        if (i + length > n || !InRange(bytes[i + 1], secondLow, secondHigh)) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (!InRange(bytes[i + k], 0x80, 0xBF)) return false;
        i += length;
    }
    return true;
}

void Utf8Helpers::AppendWellFormed(std::span<const std::uint8_t> bytes, std::string& out) {
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        if (const std::size_t run = AsciiPrefix(bytes.data() + i, n - i); run > 0) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), run);
            i += run;
            continue;
        }
        const auto [length, secondLow, secondHigh] = RuleFor(bytes[i]);
        // A byte that cannot start a sequence is replaced on its own, and scanning resumes at the
        // next byte.
        if (length == 0) {
            out += Replacement;
            ++i;
            continue;
        }
        // Counts the bytes that fit the rule, starting with the accepted lead byte. For E2 82 41
        // the count stops at 2, because 41 is no continuation byte: E2 82 becomes one replacement
        // and 41 is then read as ordinary text.
        std::size_t valid = 1;
        while (valid < length && i + valid < n) {
            const std::uint8_t b = bytes[i + valid];
            const bool ok = valid == 1 ? InRange(b, secondLow, secondHigh) : InRange(b, 0x80, 0xBF);
            if (!ok) break;
            ++valid;
        }
        if (valid == length) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), length);
        } else {
            out += Replacement;  // one replacement for the maximal valid prefix
        }
        // At least 1, so the loop always advances, and the byte that broke the sequence is
        // examined again as a possible start.
        i += valid;
    }
}

std::string Utf8Helpers::Decode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Exact for well-formed input; the string may still grow, since one bad byte turns into three.
    text.reserve(bytes.size());
    AppendWellFormed(bytes, text);
    return text;
}

std::string Utf8Helpers::Encode(std::string_view text) {
    const std::span<const std::uint8_t> bytes{reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    if (IsWellFormed(bytes)) return std::string(text);
    return Decode(bytes);
}

}  // namespace Kestrum::Infrastructure::Encryption
