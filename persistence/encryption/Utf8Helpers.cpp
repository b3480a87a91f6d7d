#include "persistence/encryption/Utf8Helpers.h"

namespace Kestrum::Infrastructure::Encryption {
namespace {

constexpr char Replacement[] = "\xEF\xBF\xBD";

bool InRange(std::uint8_t b, std::uint8_t low, std::uint8_t high) { return b >= low && b <= high; }

}  // namespace

void Utf8Helpers::AppendWellFormed(std::span<const std::uint8_t> bytes, std::string& out) {
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint8_t secondLow = 0x80;
        std::uint8_t secondHigh = 0xBF;
        if (InRange(lead, 0xC2, 0xDF)) {
            length = 2;
        } else if (InRange(lead, 0xE0, 0xEF)) {
            length = 3;
            if (lead == 0xE0) secondLow = 0xA0;       // no overlong forms
            if (lead == 0xED) secondHigh = 0x9F;      // no surrogates
        } else if (InRange(lead, 0xF0, 0xF4)) {
            length = 4;
            if (lead == 0xF0) secondLow = 0x90;       // no overlong forms
            if (lead == 0xF4) secondHigh = 0x8F;      // nothing above U+10FFFF
        }
        if (length == 0) {
            out += Replacement;
            ++i;
            continue;
        }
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
        i += valid;
    }
}

std::string Utf8Helpers::Decode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    AppendWellFormed(bytes, text);
    return text;
}

std::string Utf8Helpers::Encode(std::string_view text) {
    return Decode({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace Kestrum::Infrastructure::Encryption
