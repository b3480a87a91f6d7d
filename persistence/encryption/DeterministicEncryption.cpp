/*
 * Derives one AES key and IV from the master key and reuses both for every encryption, so equal
 * plaintexts give equal ciphertexts. Create checks the master key first and is the way in, as the
 * constructor is private. Encrypt then works until Dispose wipes the key and IV, after which it
 * throws.
 */
#include "persistence/encryption/DeterministicEncryption.h"

#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureMemory.h"
#include "persistence/encryption/Aead.h"
#include "persistence/encryption/EncryptionExceptions.h"

namespace Kestrum::Infrastructure::Encryption {

std::unique_ptr<DeterministicEncryption> DeterministicEncryption::Create(std::span<const std::uint8_t> rgbMasterKey,
                                                                         const EncryptionSettings& settings) {
    Aead::CheckMasterKey(rgbMasterKey);
    std::unique_ptr<DeterministicEncryption> encryption(new DeterministicEncryption());
    std::array<std::uint8_t, 48> stream{};
    Engine::Pbkdf2::DeriveHmacSha1(rgbMasterKey, settings.EntryNameSalt, settings.KeyDerivationIterations, stream);
    std::copy_n(stream.begin(), 32, encryption->_aesKey.begin());
    std::copy_n(stream.begin() + 32, 16, encryption->_aesIv.begin());
    // The object now holds its own copies, so the derived bytes are wiped from the stack.
    Engine::SecureMemory::Zero(stream);
    return encryption;
}

DeterministicEncryption::~DeterministicEncryption() { Dispose(); }

void DeterministicEncryption::ThrowIfDisposed() const {
    if (_isDisposed) throw ObjectDisposedException("DeterministicEncryption");
}

std::size_t DeterministicEncryption::Encrypt(std::span<const std::uint8_t> plaintext,
                                             std::span<std::uint8_t> destination) {
    ThrowIfDisposed();
    // PKCS#7 adds 1 to 16 bytes, so a plaintext of exactly 16 bytes needs 32 bytes of room.
    if (destination.size() < Engine::AesCbc::EncryptedLength(plaintext.size()))
        throw ArgumentException("Destination is too short.", "destination");
    return _aes.Encrypt(_aesKey, _aesIv, plaintext, destination);
}

void DeterministicEncryption::Dispose() {
    // Makes a repeated call harmless: the destructor runs this again after an explicit Dispose.
    if (_isDisposed) return;
    Engine::SecureMemory::Zero(_aesKey);
    Engine::SecureMemory::Zero(_aesIv);
    _isDisposed = true;
}

}  // namespace Kestrum::Infrastructure::Encryption
