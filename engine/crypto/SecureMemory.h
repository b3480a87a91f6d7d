#pragma once
// Memory helpers for secrets: wiping that the optimiser keeps, comparison in constant time.
#include <cstdint>
#include <span>

namespace Kestrum::Engine {

class SecureMemory {
public:
    /// Overwrites `bytes` with zeros.
    static void Zero(std::span<std::uint8_t> bytes);
    /// Compares without an early exit, so timing does not reveal where two tags differ.
    static bool Equal(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
};

}  // namespace Kestrum::Engine
