#pragma once
// PBKDF2 key derivation (RFC 8018) with HMAC-SHA1.
#include <cstdint>
#include <span>

namespace Kestrum::Engine {

class Pbkdf2 {
public:
    /// Fills `output` with the derived bytes of one continuous PBKDF2 output stream.
    static void DeriveHmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                               int iterations, std::span<std::uint8_t> output);
};

}  // namespace Kestrum::Engine
