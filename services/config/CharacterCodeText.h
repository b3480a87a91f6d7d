#pragma once
// The character-code text that cached and embedded configurations are kept in: every byte of the
// JSON text as a decimal number followed by one space ("{}" is "123 125 ").
#include <string>
#include <string_view>

namespace Kestrum::Config {

class CharacterCodeText {
public:
    /// Each byte of `text` as an unsigned decimal 0..255 and a space. UTF-8 bytes are written one by
    /// one, so any text survives the round trip.
    static std::string Encode(std::string_view text);
    /// Splits at spaces and drops the last piece (the empty one after the final space); each other
    /// piece that reads as a signed 32-bit decimal gives the byte of its low 8 bits, others are skipped.
    static std::string Decode(std::string_view encoded);
};

}  // namespace Kestrum::Config
