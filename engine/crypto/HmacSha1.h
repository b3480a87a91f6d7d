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

    /// An HMAC made piece by piece (Begin, Update as often as needed, Finish). One instance keeps its
    /// context for every use, which saves looking the algorithm up and allocating on each value, so it
    /// must not be shared between threads.
    HmacSha1();
    ~HmacSha1();
    HmacSha1(const HmacSha1&) = delete;
    HmacSha1& operator=(const HmacSha1&) = delete;

    void Begin(std::span<const std::uint8_t> key);
    void Update(std::span<const std::uint8_t> data);
    void Finish(std::span<std::uint8_t, Length> tag);

private:
    void* _context;  // EVP_MAC_CTX, kept opaque so that callers never see OpenSSL
};

}  // namespace Kestrum::Engine
