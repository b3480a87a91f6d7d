/*
 * Converts strings to and from encrypted blobs, keeping the plaintext well-formed UTF-8 in both
 * directions. Encryption passes good text on directly and repairs bad text first; decryption
 * authenticates the blob before it decodes anything.
 */
#include "persistence/encryption/StringAead.h"

#include "engine/crypto/SecureMemory.h"
#include "persistence/encryption/BufferPool.h"
#include "persistence/encryption/Utf8Helpers.h"

namespace Kestrum::Infrastructure::Encryption {

std::size_t StringAead::GetMaxEncryptedByteCount(const std::string& value) const {
    // Sized for the worst case, where each bad byte grows into a three-byte replacement: a 10-byte
    // string counts as 33 plaintext bytes before the encryption overhead is added.
    return Aead::GetMaxEncryptedByteCount(Utf8Helpers::GetMaxByteCount(value.size()));
}

bool StringAead::TryUncheckedDecrypt(std::span<const std::uint8_t> nonceCiphertextTag, std::string& value,
                                     std::span<const std::uint8_t> associatedData) {
    value.clear();
    auto plaintext = BufferPool::Shared().Rent(Aead::GetMaxDecryptedByteCount(nonceCiphertextTag.size()));
    std::size_t written = 0;
    // On failure the value stays empty, as cleared above.
    if (!_aead.TryDecrypt(nonceCiphertextTag, plaintext.Span(), written, associatedData)) return false;
    // Only the first `written` bytes are text; the buffer was rented for the maximum.
    value = Utf8Helpers::Decode({plaintext.data(), written});
    return true;
}

void StringAead::UncheckedEncrypt(const std::string& plaintext, std::span<std::uint8_t> destination,
                                  std::size_t& bytesWritten, std::span<const std::uint8_t> associatedData) {
    const std::span<const std::uint8_t> text{reinterpret_cast<const std::uint8_t*>(plaintext.data()), plaintext.size()};
    if (Utf8Helpers::IsWellFormed(text)) {
        _aead.Encrypt(text, destination, bytesWritten, associatedData);
        return;
    }
    // Ill-formed input is encrypted in its repaired form, so decrypting it returns the replacement
    // characters and not the original bytes.
    std::string bytes = Utf8Helpers::Decode(text);
    _aead.Encrypt({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, destination, bytesWritten,
                  associatedData);
    // This copy holds plaintext, so it is wiped before its memory is released.
    Engine::SecureMemory::Zero({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace Kestrum::Infrastructure::Encryption
