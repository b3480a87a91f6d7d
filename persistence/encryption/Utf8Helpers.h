#pragma once
// UTF-8 without byte-order mark that replaces invalid bytes with U+FFFD instead of failing, as the
// stored strings are encoded and decoded.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Kestrum::Infrastructure::Encryption {

class Utf8Helpers {
public:
    /// The bytes of `text` with every ill-formed sequence replaced by U+FFFD (maximal subparts, as
    /// the Unicode standard recommends), appended to `out`.
    static void AppendWellFormed(std::span<const std::uint8_t> bytes, std::string& out);
    /// True when `bytes` hold well-formed UTF-8 (checked a word at a time over ASCII runs).
    static bool IsWellFormed(std::span<const std::uint8_t> bytes);
    /// Decodes stored bytes to a string, replacing ill-formed sequences.
    static std::string Decode(std::span<const std::uint8_t> bytes);
    /// `text` made well-formed, as it is written.
    static std::string Encode(std::string_view text);
    /// An upper bound of the encoded length of a string of `length` bytes: 3 per byte plus 3.
    static constexpr std::size_t GetMaxByteCount(std::size_t length) { return (length + 1) * 3; }
};

}  // namespace Kestrum::Infrastructure::Encryption
