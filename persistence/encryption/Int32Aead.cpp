/*
 * Encrypts a 32-bit integer as four big-endian bytes through Aead and reads it back, with shifts
 * fixing the byte order whatever the machine.
 */
#include "persistence/encryption/Int32Aead.h"

#include <array>

#include "engine/crypto/SecureMemory.h"
#include "persistence/encryption/BufferPool.h"

namespace Kestrum::Infrastructure::Encryption {

// Four bytes for any integer, so the value is not looked at.
std::size_t Int32Aead::GetMaxEncryptedByteCount(const std::int32_t&) const { return Aead::GetMaxEncryptedByteCount(4); }

bool Int32Aead::TryUncheckedDecrypt(std::span<const std::uint8_t> nonceCiphertextTag, std::int32_t& value,
                                    std::span<const std::uint8_t> associatedData) {
    value = 0;
    auto plaintext = BufferPool::Shared().Rent(Aead::GetMaxDecryptedByteCount(nonceCiphertextTag.size()));
    std::size_t written = 0;
    // Fewer than four authenticated bytes count as unreadable and leave value at 0; bytes after
    // the fourth are ignored.
    if (!_aead.TryDecrypt(nonceCiphertextTag, plaintext.Span(), written, associatedData) || written < 4) return false;
    const std::uint8_t* b = plaintext.data();
    // Bytes 00 00 01 2C give 300. The shifts are done unsigned so that a first byte of 80 or more
    // does not shift into a sign bit.
    value =
        static_cast<std::int32_t>((static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
                                  (static_cast<std::uint32_t>(b[2]) << 8) | static_cast<std::uint32_t>(b[3]));
    return true;
}

void Int32Aead::UncheckedEncrypt(const std::int32_t& plaintext, std::span<std::uint8_t> destination,
                                 std::size_t& bytesWritten, std::span<const std::uint8_t> associatedData) {
    // Negative values wrap modulo 2^32: -2 becomes FF FF FF FE, which the decryption turns back
    // into -2.
    const auto v = static_cast<std::uint32_t>(plaintext);
    std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                      static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    _aead.Encrypt(bytes, destination, bytesWritten, associatedData);
    Engine::SecureMemory::Zero(bytes);
}

}  // namespace Kestrum::Infrastructure::Encryption
