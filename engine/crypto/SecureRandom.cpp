/*
 * Fills a buffer from OpenSSL's generator, or throws.
 */
#include "engine/crypto/SecureRandom.h"

#include <climits>
#include <stdexcept>

#include <openssl/rand.h>

namespace Kestrum::Engine {

void SecureRandom::Fill(std::span<std::uint8_t> bytes) {
    if (bytes.empty()) return;
    // RAND_bytes takes an int length, so a larger buffer is refused before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) ||
        RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("SecureRandom: the random generator failed");
}

}  // namespace Kestrum::Engine
