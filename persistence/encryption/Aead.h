#pragma once
// Randomized authenticated encryption of one value, bound to its logical key.
// Blob: R (32 random bytes) | IV (16) | AES-256-CBC/PKCS#7 ciphertext under R XOR master key |
// HMAC-SHA1 tag (20) over everything before it, keyed with HMAC-SHA1(master key, associated data).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/crypto/AesCbc.h"
#include "engine/crypto/HmacSha1.h"

namespace Kestrum::Infrastructure::Encryption {

class Aead {
public:
    static constexpr std::size_t AesKeyLengthInBytes = 32;
    static constexpr std::size_t TagLength = 20;
    static constexpr std::size_t IvLength = 16;
    static constexpr std::size_t AesBlockLength = 16;
    static constexpr std::size_t NonceLength = AesKeyLengthInBytes + IvLength;  // R plus IV
    static constexpr std::size_t MinimumOverhead = NonceLength + TagLength;     // 68

    /// Throws unless `rgbMasterKey` has at least 32 bytes.
    static void CheckMasterKey(std::span<const std::uint8_t> rgbMasterKey);

    static std::unique_ptr<Aead> Create(std::span<const std::uint8_t> rgbMasterKey);

    ~Aead();
    Aead(const Aead&) = delete;
    Aead& operator=(const Aead&) = delete;

    /// Room a blob of a `byteCount`-byte plaintext may need: nonce, tag and one block of padding.
    static constexpr std::size_t GetMaxEncryptedByteCount(std::size_t byteCount) {
        return byteCount + NonceLength + TagLength + AesBlockLength;
    }
    /// Room the plaintext of a `byteCount`-byte blob may need (0 for a blob too short to be one).
    static constexpr std::size_t GetMaxDecryptedByteCount(std::size_t byteCount) {
        return byteCount < MinimumOverhead ? 0 : byteCount - MinimumOverhead;
    }
    /// The exact blob length for a plaintext of `byteCount` bytes.
    static constexpr std::size_t EncryptedByteCount(std::size_t byteCount) {
        return NonceLength + Engine::AesCbc::EncryptedLength(byteCount) + TagLength;
    }

    /// Writes the blob of `plaintext` into `destination`. Empty associated data is the same as none.
    void Encrypt(std::span<const std::uint8_t> plaintext, std::span<std::uint8_t> destination,
                 std::size_t& bytesWritten, std::span<const std::uint8_t> associatedData);

    /// Authenticates and decrypts a blob. A wrong tag (tampered, moved or foreign value) zeroes the
    /// destination and answers false. Throws for a blob shorter than 68 bytes or a short destination.
    bool TryDecrypt(std::span<const std::uint8_t> nonceCiphertextTag, std::span<std::uint8_t> destination,
                    std::size_t& bytesWritten, std::span<const std::uint8_t> associatedData);

    void Dispose();

private:
    Aead() = default;
    void ThrowIfDisposed() const;
    /// HMAC-SHA1(master key, associated data), remembered per associated data: the MAC key of a
    /// logical key never changes during a run.
    const std::array<std::uint8_t, TagLength>& MacKey(std::span<const std::uint8_t> associatedData);
    void ClearScratch();

    Engine::AesCbc _aes;
    Engine::HmacSha1 _mac;
    std::array<std::uint8_t, IvLength> _aesIvBuffer{};
    std::array<std::uint8_t, AesKeyLengthInBytes> _aesKeyBuffer{};
    std::array<std::uint8_t, AesKeyLengthInBytes> _aesKeyTweak{};
    std::vector<std::uint8_t> _hmacKey;  // the whole master key
    std::unordered_map<std::string, std::array<std::uint8_t, TagLength>> _macKeys;
    bool _isDisposed = false;
};

}  // namespace Kestrum::Infrastructure::Encryption
