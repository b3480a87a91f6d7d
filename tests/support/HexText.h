#pragma once
// Bytes as lowercase hexadecimal text, the way published test vectors write them.
#include <cstdint>
#include <span>
#include <string>

namespace Kestrum::Tests {

inline std::string Hex(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (auto b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

}  // namespace Kestrum::Tests
