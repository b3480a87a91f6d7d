/*
 * Encrypts and decrypts whole buffers with AES-256-CBC through one OpenSSL context that the
 * constructor allocates and the destructor frees. Encrypt and Decrypt each start by initialising
 * that context with the given key and IV, so no state of an earlier call carries over. Encrypt
 * lets OpenSSL add the padding, while Decrypt turns OpenSSL's padding off and checks and strips
 * the bytes itself. Misuse and library failures throw, but ciphertext that can't be decrypted
 * answers nullopt.
 */
#include "engine/crypto/AesCbc.h"

#include <stdexcept>

#include <openssl/evp.h>

namespace Kestrum::Engine {
namespace {
EVP_CIPHER_CTX* Ctx(void* p) { return static_cast<EVP_CIPHER_CTX*>(p); }

/// The cipher, fetched from the provider once rather than on every initialisation.
const EVP_CIPHER* Cipher() {
    // A function-local static is initialised once, even when threads race here. If the fetch
    // fails, the null is kept and each call falls back to the built-in cipher object.
    static EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return fetched != nullptr ? fetched : EVP_aes_256_cbc();
}
}  // namespace

AesCbc::AesCbc() : _context(EVP_CIPHER_CTX_new()) {
    if (_context == nullptr) throw std::bad_alloc();
}

AesCbc::~AesCbc() { EVP_CIPHER_CTX_free(Ctx(_context)); }

std::size_t AesCbc::Encrypt(std::span<const std::uint8_t, KeyLength> key, std::span<const std::uint8_t, IvLength> iv,
                            std::span<const std::uint8_t> plaintext, std::span<std::uint8_t> destination) {
    const std::size_t needed = EncryptedLength(plaintext.size());
    if (destination.size() < needed) throw std::length_error("AesCbc: destination is too short");
    // OpenSSL takes and answers int lengths. Leaving one block of room keeps written + tail within
    // int after padding.
    if (plaintext.size() > static_cast<std::size_t>(INT32_MAX - BlockLength))
        throw std::length_error("AesCbc: plaintext is too long");
    auto* ctx = Ctx(_context);
    if (EVP_EncryptInit_ex(ctx, Cipher(), nullptr, key.data(), iv.data()) != 1)
        throw std::runtime_error("AesCbc: cipher initialisation failed");
    EVP_CIPHER_CTX_set_padding(ctx, 1);
    int written = 0;
    int tail = 0;
    const int length = static_cast<int>(plaintext.size());
    if (EVP_EncryptUpdate(ctx, destination.data(), &written, plaintext.data(), length) != 1 ||
        EVP_EncryptFinal_ex(ctx, destination.data() + written, &tail) != 1)
        throw std::runtime_error("AesCbc: encryption failed");
    return static_cast<std::size_t>(written + tail);
}

std::optional<std::size_t> AesCbc::Decrypt(std::span<const std::uint8_t, KeyLength> key,
                                           std::span<const std::uint8_t, IvLength> iv,
                                           std::span<const std::uint8_t> ciphertext,
                                           std::span<std::uint8_t> destination) {
    const std::size_t n = ciphertext.size();
    // Padding makes even an empty plaintext one block long, so a zero length is never valid.
    // Refusing it also keeps n - 1 and n - pad below from wrapping.
    if (n == 0 || n % BlockLength != 0 || n > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    if (destination.size() < n) throw std::length_error("AesCbc: destination is too short");
    auto* ctx = Ctx(_context);
    if (EVP_DecryptInit_ex(ctx, Cipher(), nullptr, key.data(), iv.data()) != 1)
        throw std::runtime_error("AesCbc: cipher initialisation failed");
    // Padding is removed here rather than by OpenSSL: without it OpenSSL writes exactly n bytes,
    // so the destination never needs the extra block its own padding mode asks for.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int written = 0;
    int tail = 0;
    // With padding off, the final call adds no bytes and only confirms that no partial block is
    // left.
    if (EVP_DecryptUpdate(ctx, destination.data(), &written, ciphertext.data(), static_cast<int>(n)) != 1 ||
        EVP_DecryptFinal_ex(ctx, destination.data() + written, &tail) != 1)
        return std::nullopt;
    const std::size_t total = static_cast<std::size_t>(written + tail);
    if (total != n) return std::nullopt;
    const std::uint8_t pad = destination[n - 1];
    if (pad == 0 || pad > BlockLength) return std::nullopt;
    for (std::size_t i = n - pad; i < n; ++i)
        if (destination[i] != pad) return std::nullopt;
    // For n = 32 and a last byte of 5, bytes 27 to 31 must all be 5 and the answer is 27. The
    // padding stays in the destination beyond that length.
    return n - pad;
}

}  // namespace Kestrum::Engine
