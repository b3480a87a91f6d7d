#pragma once
// HMAC with SHA-1, as the preference format authenticates its values.
#include <cstddef>
#include <cstdint>
#include <span>

namespace Kestrum::Engine {

class HmacSha1 {
public:
    static constexpr std::size_t Length = 20;

    /// Writes HMAC-SHA1(key, data) into `tag`.
    static void Compute(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data,
                        std::span<std::uint8_t, Length> tag);
};

}  // namespace Kestrum::Engine
