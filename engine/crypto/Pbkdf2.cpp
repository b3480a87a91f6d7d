/*
 * Derives key bytes with OpenSSL's PBKDF2 over HMAC-SHA1, filling the whole output span; a count
 * below 1 and a failed derivation both throw.
 */
#include "engine/crypto/Pbkdf2.h"

#include <stdexcept>

#include <openssl/evp.h>

namespace Kestrum::Engine {

void Pbkdf2::DeriveHmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, int iterations,
                            std::span<std::uint8_t> output) {
    // Gives empty passwords and salts a non-null pointer; their length is still passed as 0, so
    // this byte isn't read.
    static const std::uint8_t empty = 0;
    if (iterations < 1) throw std::invalid_argument("Pbkdf2: at least one iteration");
    const char* pass = reinterpret_cast<const char*>(password.empty() ? &empty : password.data());
    const std::uint8_t* saltBytes = salt.empty() ? &empty : salt.data();
    if (PKCS5_PBKDF2_HMAC_SHA1(pass, static_cast<int>(password.size()), saltBytes, static_cast<int>(salt.size()),
                               iterations, static_cast<int>(output.size()), output.data()) != 1)
        throw std::runtime_error("Pbkdf2: derivation failed");
}

}  // namespace Kestrum::Engine
