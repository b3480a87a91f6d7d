/*
 * Wipes and compares byte ranges through OpenSSL, handling empty ranges before any pointer is
 * passed on.
 */
#include "engine/crypto/SecureMemory.h"

#include <openssl/crypto.h>

namespace Kestrum::Engine {

void SecureMemory::Zero(std::span<std::uint8_t> bytes) {
    if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

bool SecureMemory::Equal(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // Differing lengths answer at once; only the contents are compared in constant time.
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Kestrum::Engine
