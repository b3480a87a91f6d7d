#include "engine/crypto/HmacSha1.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Kestrum::Engine {

void HmacSha1::Compute(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data,
                       std::span<std::uint8_t, Length> tag) {
    static const std::uint8_t empty = 0;
    unsigned int written = 0;
    // OpenSSL wants a non-null key pointer even for an empty key.
    const std::uint8_t* keyData = key.empty() ? &empty : key.data();
    const std::uint8_t* dataBytes = data.empty() ? &empty : data.data();
    const int keyLength = static_cast<int>(key.size());
    if (HMAC(EVP_sha1(), keyData, keyLength, dataBytes, data.size(), tag.data(), &written) == nullptr ||
        written != Length)
        throw std::runtime_error("HmacSha1: computation failed");
}

}  // namespace Kestrum::Engine
