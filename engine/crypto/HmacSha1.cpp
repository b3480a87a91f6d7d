/*
 * Computes HMAC-SHA1 tags, either in one call or piece by piece. Compute uses OpenSSL's one-shot
 * function and touches no instance. An instance binds SHA-1 to its context in the constructor;
 * after that each tag takes Begin, any number of Update calls and Finish, in that order. OpenSSL
 * failures and a tag of unexpected length end in an exception.
 */
#include "engine/crypto/HmacSha1.h"

#include <new>
#include <stdexcept>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/params.h>

namespace Kestrum::Engine {
namespace {

EVP_MAC_CTX* Ctx(void* p) { return static_cast<EVP_MAC_CTX*>(p); }

/// The MAC, fetched from the provider once rather than on every value.
EVP_MAC* Mac() {
    static EVP_MAC* fetched = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    return fetched;
}

// Only its address matters: it is passed with length 0, so the byte is never part of a key or
// message.
const std::uint8_t EmptyBytes = 0;

/// OpenSSL wants non-null pointers even for empty keys and data.
const std::uint8_t* DataOrEmpty(std::span<const std::uint8_t> bytes) {
    return bytes.empty() ? &EmptyBytes : bytes.data();
}

[[noreturn]] void Fail() { throw std::runtime_error("HmacSha1: computation failed"); }

}  // namespace

void HmacSha1::Compute(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data,
                       std::span<std::uint8_t, Length> tag) {
    unsigned int written = 0;
    const int keyLength = static_cast<int>(key.size());
    if (HMAC(EVP_sha1(), DataOrEmpty(key), keyLength, DataOrEmpty(data), data.size(), tag.data(), &written) ==
            nullptr ||
        written != Length)
        Fail();
}

HmacSha1::HmacSha1() : _context(Mac() != nullptr ? EVP_MAC_CTX_new(Mac()) : nullptr) {
    if (_context == nullptr) throw std::bad_alloc();
    // OpenSSL's parameter constructor takes a non-const char pointer, hence the array. The size 0
    // tells it to measure the string itself.
    char digest[] = "SHA1";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_construct_end()};
    if (EVP_MAC_CTX_set_params(Ctx(_context), params) != 1) {
        // The destructor doesn't run when a constructor throws, so the context is freed here.
        EVP_MAC_CTX_free(Ctx(_context));
        throw std::runtime_error("HmacSha1: SHA-1 is not available");
    }
}

HmacSha1::~HmacSha1() { EVP_MAC_CTX_free(Ctx(_context)); }

void HmacSha1::Begin(std::span<const std::uint8_t> key) {
    // Null parameters leave the digest chosen in the constructor in force. A new key starts a new
    // message on the same context.
    if (EVP_MAC_init(Ctx(_context), DataOrEmpty(key), key.size(), nullptr) != 1) Fail();
}

void HmacSha1::Update(std::span<const std::uint8_t> data) {
    if (!data.empty() && EVP_MAC_update(Ctx(_context), data.data(), data.size()) != 1) Fail();
}

void HmacSha1::Finish(std::span<std::uint8_t, Length> tag) {
    std::size_t written = 0;
    if (EVP_MAC_final(Ctx(_context), tag.data(), &written, tag.size()) != 1 || written != Length) Fail();
}

}  // namespace Kestrum::Engine
