#pragma once
// AES-256 in CBC mode for the preference encryption. One instance keeps one cipher context and
// reuses it for every call, so it must not be shared between threads.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Kestrum::Engine {

class AesCbc {
public:
    static constexpr std::size_t KeyLength = 32;
    static constexpr std::size_t IvLength = 16;
    static constexpr std::size_t BlockLength = 16;

    AesCbc();
    ~AesCbc();
    AesCbc(const AesCbc&) = delete;
    AesCbc& operator=(const AesCbc&) = delete;

    /// Ciphertext length for a plaintext of `plaintextLength` bytes with PKCS#7 padding.
    static constexpr std::size_t EncryptedLength(std::size_t plaintextLength) {
        return (plaintextLength / BlockLength + 1) * BlockLength;
    }

    /// Encrypts with PKCS#7 padding; `destination` must hold EncryptedLength(plaintext.size()) bytes.
    /// Answers the bytes written. Throws std::length_error for a short destination.
    std::size_t Encrypt(std::span<const std::uint8_t, KeyLength> key, std::span<const std::uint8_t, IvLength> iv,
                        std::span<const std::uint8_t> plaintext, std::span<std::uint8_t> destination);

    /// Decrypts and strips PKCS#7 padding; `destination` must hold ciphertext.size() bytes.
    /// nullopt when the ciphertext is not a whole number of blocks or its padding is wrong.
    std::optional<std::size_t> Decrypt(std::span<const std::uint8_t, KeyLength> key,
                                       std::span<const std::uint8_t, IvLength> iv,
                                       std::span<const std::uint8_t> ciphertext, std::span<std::uint8_t> destination);

private:
    void* _context;  // EVP_CIPHER_CTX, kept opaque so that callers never see OpenSSL
};

}  // namespace Kestrum::Engine
