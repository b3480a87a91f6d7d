#pragma once
// The fixed-key, fixed-IV AES that turns a logical key into the same entry name on every run.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/crypto/AesCbc.h"
#include "persistence/encryption/EncryptionSettings.h"

namespace Kestrum::Infrastructure::Encryption {

class DeterministicEncryption {
public:
    /// Derives key and IV with PBKDF2-HMAC-SHA1 (password: the master key, salt B): one 48-byte
    /// stream, the first 32 bytes the key, the next 16 the IV.
    static std::unique_ptr<DeterministicEncryption> Create(
        std::span<const std::uint8_t> rgbMasterKey, const EncryptionSettings& settings = EncryptionSettings::Default());

    ~DeterministicEncryption();
    DeterministicEncryption(const DeterministicEncryption&) = delete;
    DeterministicEncryption& operator=(const DeterministicEncryption&) = delete;

    /// AES-256-CBC with PKCS#7 padding of `plaintext` into `destination`
    /// (Engine::AesCbc::EncryptedLength(plaintext.size()) bytes); answers the length.
    std::size_t Encrypt(std::span<const std::uint8_t> plaintext, std::span<std::uint8_t> destination);
    void Dispose();

private:
    DeterministicEncryption() = default;
    void ThrowIfDisposed() const;

    Engine::AesCbc _aes;
    std::array<std::uint8_t, 16> _aesIv{};
    std::array<std::uint8_t, 32> _aesKey{};
    bool _isDisposed = false;
};

}  // namespace Kestrum::Infrastructure::Encryption
