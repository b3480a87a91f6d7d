/*
 * Builds the quoted, escaped excerpt byte by byte, so a multi-byte character becomes several \x
 * escapes and a cut in its middle does no harm.
 */
#include "engine/core/TextExcerpt.h"

namespace Kestrum::Engine {

std::string TextExcerpt::Of(std::string_view text, std::size_t maxLength) {
    static constexpr char Hex[] = "0123456789abcdef";
    const std::string_view taken = text.substr(0, maxLength);
    std::string out = "\"";
    for (char c : taken) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could index Hex with a
        // negative number.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                if (byte < 0x20 || byte >= 0x7f) {
                    out += "\\x";
                    out += Hex[byte >> 4];
                    out += Hex[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    // Counts source bytes, not escaped ones: 250 bytes with a limit of 200 report 50 more.
    if (text.size() > taken.size()) out += " (and " + std::to_string(text.size() - taken.size()) + " more bytes)";
    return out;
}

}  // namespace Kestrum::Engine
