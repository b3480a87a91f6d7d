#pragma once
// Standard Base64 ("+" and "/", "=" padding, no line breaks).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrum::Engine {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    /// Encodes into `text`, reusing its storage.
    static void Encode(std::span<const std::uint8_t> bytes, std::string& text);

    /// An upper bound of the decoded length of `textLength` characters.
    static constexpr std::size_t MaxDecodedLength(std::size_t textLength) { return textLength / 4 * 3; }

    /// Decodes `text` into `destination` (at least MaxDecodedLength(text.size()) bytes) and answers
    /// the length. Spaces, tabs and line breaks are skipped; anything else outside the alphabet, a
    /// length that is not a multiple of 4 or misplaced padding answers nullopt.
    static std::optional<std::size_t> TryDecode(std::string_view text, std::span<std::uint8_t> destination);
    /// The same into a vector sized to fit.
    static bool TryDecode(std::string_view text, std::vector<std::uint8_t>& bytes);
};

}  // namespace Kestrum::Engine
