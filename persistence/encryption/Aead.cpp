/*
 * Encrypts and decrypts single values with a fresh random key and IV for each blob, and a tag that
 * ties the blob to its associated data. Create splits the master key into the XOR tweak and the
 * MAC key source; Encrypt encrypts and then tags, while TryDecrypt checks the tag before it
 * decrypts. Both use the same scratch buffers, MAC object and key cache without a lock, so calls
 * on one instance must not overlap. After Dispose both throw.
 */
#include "persistence/encryption/Aead.h"

#include "engine/crypto/SecureMemory.h"
#include "engine/crypto/SecureRandom.h"
#include "persistence/encryption/EncryptionExceptions.h"

namespace Kestrum::Infrastructure::Encryption {
namespace {

// A run touches a few hundred logical keys; the bound only stops a runaway caller from growing it.
constexpr std::size_t MaxCachedMacKeys = 4096;

}  // namespace

void Aead::CheckMasterKey(std::span<const std::uint8_t> rgbMasterKey) {
    if (rgbMasterKey.data() == nullptr) throw ArgumentNullException("rgbMasterKey");
    if (rgbMasterKey.size() < AesKeyLengthInBytes)
        throw ArgumentException("The array must be at least " + std::to_string(AesKeyLengthInBytes) + " bytes long.",
                                "rgbMasterKey");
}

std::unique_ptr<Aead> Aead::Create(std::span<const std::uint8_t> rgbMasterKey) {
    CheckMasterKey(rgbMasterKey);
    std::unique_ptr<Aead> aead(new Aead());
    // Only the first 32 bytes mask the AES key, while the MAC side takes the whole master key.
    // With a 40-byte key, the last 8 bytes affect the tag alone.
    std::copy_n(rgbMasterKey.begin(), AesKeyLengthInBytes, aead->_aesKeyTweak.begin());
    aead->_hmacKey.assign(rgbMasterKey.begin(), rgbMasterKey.end());
    return aead;
}

Aead::~Aead() { Dispose(); }

void Aead::ThrowIfDisposed() const {
    if (_isDisposed) throw ObjectDisposedException("Aead");
}

// The reference points into the cache and is valid until the cache is cleared, which a later miss
// can do, so use it at once and don't keep it.
const std::array<std::uint8_t, Aead::TagLength>& Aead::MacKey(std::span<const std::uint8_t> associatedData) {
    std::string id(reinterpret_cast<const char*>(associatedData.data()), associatedData.size());
    auto found = _macKeys.find(id);
    if (found != _macKeys.end()) return found->second;
    // A full cache is wiped and emptied as a whole. Dropped keys are simply computed again on
    // their next use.
    if (_macKeys.size() >= MaxCachedMacKeys) {
        for (auto& [_, key] : _macKeys) Engine::SecureMemory::Zero(key);
        _macKeys.clear();
    }
    std::array<std::uint8_t, TagLength> key{};
    Engine::HmacSha1::Compute(_hmacKey, associatedData, key);
    return _macKeys.emplace(std::move(id), key).first->second;
}

void Aead::ClearScratch() {
    Engine::SecureMemory::Zero(_aesKeyBuffer);
    Engine::SecureMemory::Zero(_aesIvBuffer);
}

void Aead::Encrypt(std::span<const std::uint8_t> plaintext, std::span<std::uint8_t> destination,
                   std::size_t& bytesWritten, std::span<const std::uint8_t> associatedData) {
    ThrowIfDisposed();
    bytesWritten = 0;
    if (destination.data() == nullptr) throw ArgumentNullException("destination");
    // For 20 bytes of plaintext, padding gives 32 bytes of ciphertext, so the blob takes 48 + 32 +
    // 20 = 100 bytes. Checking this first means a short destination is left untouched.
    const std::size_t total = EncryptedByteCount(plaintext.size());
    if (destination.size() < total) throw ArgumentException("Destination is too short.", "destination");

    Engine::SecureRandom::Fill(_aesKeyBuffer);
    // R goes out before the XOR turns the buffer into the real AES key; swapping these two lines
    // would write the key itself into the blob. It also overwrites the start of the destination
    // before the plaintext is read, so the two must not overlap there.
    std::copy(_aesKeyBuffer.begin(), _aesKeyBuffer.end(), destination.begin());
    for (std::size_t i = 0; i < AesKeyLengthInBytes; ++i) _aesKeyBuffer[i] ^= _aesKeyTweak[i];
    Engine::SecureRandom::Fill(_aesIvBuffer);
    std::copy(_aesIvBuffer.begin(), _aesIvBuffer.end(), destination.begin() + AesKeyLengthInBytes);
    std::size_t n = 0;
    try {
        n = _aes.Encrypt(_aesKeyBuffer, _aesIvBuffer, plaintext, destination.subspan(NonceLength));
    } catch (...) {
        ClearScratch();
        throw;
    }
    ClearScratch();
    const std::size_t authenticated = NonceLength + n;
    // The tag covers R, IV and ciphertext, so a change to any of them is noticed, and its key
    // brings in the associated data.
    _mac.Begin(MacKey(associatedData));
    _mac.Update(destination.first(authenticated));
    _mac.Finish(destination.subspan(authenticated).first<TagLength>());
    // Set last, so a call that throws on the way reports 0 bytes.
    bytesWritten = authenticated + TagLength;
}

bool Aead::TryDecrypt(std::span<const std::uint8_t> nonceCiphertextTag, std::span<std::uint8_t> destination,
                      std::size_t& bytesWritten, std::span<const std::uint8_t> associatedData) {
    ThrowIfDisposed();
    bytesWritten = 0;
    if (nonceCiphertextTag.size() < MinimumOverhead)
        throw ArgumentException("The input is not in a correct format.", "nonceCiphertextTag");
    // A 100-byte blob holds 32 bytes of ciphertext, and the destination needs all 32 even if the
    // plaintext turns out to be 20. A 68-byte blob passes the length check with no ciphertext at
    // all.
    const std::size_t ciphertextLength = nonceCiphertextTag.size() - MinimumOverhead;
    if (destination.size() < ciphertextLength) throw ArgumentException("Destination is too short.", "destination");

    const std::size_t authenticated = nonceCiphertextTag.size() - TagLength;
    std::array<std::uint8_t, TagLength> expected{};
    _mac.Begin(MacKey(associatedData));
    _mac.Update(nonceCiphertextTag.first(authenticated));
    _mac.Finish(expected);
    // Nothing is decrypted until the tag matches. On a mismatch the whole destination is wiped,
    // including any part beyond the ciphertext's length.
    if (!Engine::SecureMemory::Equal(expected, nonceCiphertextTag.subspan(authenticated))) {
        Engine::SecureMemory::Zero(destination);
        return false;
    }

    // The same XOR as in Encrypt, applied to the stored R, gives back the AES key.
    for (std::size_t i = 0; i < AesKeyLengthInBytes; ++i) _aesKeyBuffer[i] = nonceCiphertextTag[i] ^ _aesKeyTweak[i];
    std::copy_n(nonceCiphertextTag.begin() + AesKeyLengthInBytes, IvLength, _aesIvBuffer.begin());
    std::optional<std::size_t> plaintextLength;
    try {
        plaintextLength = _aes.Decrypt(_aesKeyBuffer, _aesIvBuffer,
                                       nonceCiphertextTag.subspan(NonceLength, ciphertextLength), destination);
    } catch (...) {
        ClearScratch();
        Engine::SecureMemory::Zero(destination);
        throw;
    }
    ClearScratch();
    if (!plaintextLength) {
        // Only a writer that knew the MAC key can get here; the value is as unusable as a forged one.
        Engine::SecureMemory::Zero(destination);
        throw CryptographicException(ciphertextLength % AesBlockLength != 0 || ciphertextLength == 0
                                         ? "The input data is not a complete block."
                                         : "Padding is invalid and cannot be removed.");
    }
    bytesWritten = *plaintextLength;
    return true;
}

// Can be called more than once; the destructor calls it too, so an explicit Dispose just wipes the
// keys earlier.
void Aead::Dispose() {
    if (_isDisposed) return;
    ClearScratch();
    Engine::SecureMemory::Zero(_aesKeyTweak);
    Engine::SecureMemory::Zero(_hmacKey);
    for (auto& [_, key] : _macKeys) Engine::SecureMemory::Zero(key);
    _macKeys.clear();
    _isDisposed = true;
}

}  // namespace Kestrum::Infrastructure::Encryption
