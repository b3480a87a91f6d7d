#pragma once
// Cryptographically strong random bytes.
#include <cstdint>
#include <span>

namespace Kestrum::Engine {

class SecureRandom {
public:
    /// Fills `bytes` from the system's cryptographic generator; throws std::runtime_error if it fails.
    static void Fill(std::span<std::uint8_t> bytes);
};

}  // namespace Kestrum::Engine
