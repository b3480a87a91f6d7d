/*
 * Turns a logical key and a type code into a text name by laying both out in one buffer,
 * encrypting it and encoding the result as Base64. The layout and the cipher must stay as they
 * are, or existing entries would no longer be found under their names.
 */
#include "persistence/encryption/KeyEncoder.h"

#include "engine/crypto/Base64.h"
#include "persistence/encryption/BufferPool.h"
#include "persistence/encryption/Utf8Helpers.h"

namespace Kestrum::Infrastructure::Encryption {

KeyEncoder::KeyEncoder(DeterministicEncryption& deterministicEncryption)
    : _deterministicEncryption(deterministicEncryption) {}

std::string KeyEncoder::Encode(std::string_view key, int typeCode) {
    const std::string keyBytes = Utf8Helpers::Encode(key);
    auto plaintext = BufferPool::Shared().Rent(4 + keyBytes.size());
    // Unsigned, so that the shifts are well defined for negative codes too; 258 becomes 00 00 01
    // 02.
    const auto code = static_cast<std::uint32_t>(typeCode);
    plaintext.data()[0] = static_cast<std::uint8_t>(code >> 24);
    plaintext.data()[1] = static_cast<std::uint8_t>(code >> 16);
    plaintext.data()[2] = static_cast<std::uint8_t>(code >> 8);
    plaintext.data()[3] = static_cast<std::uint8_t>(code);
    std::copy(keyBytes.begin(), keyBytes.end(), plaintext.data() + 4);
    auto ciphertext = BufferPool::Shared().Rent(Engine::AesCbc::EncryptedLength(plaintext.size()));
    const std::size_t length = _deterministicEncryption.Encrypt(plaintext.Span(), ciphertext.Span());
    return Engine::Base64::Encode({ciphertext.data(), length});
}

}  // namespace Kestrum::Infrastructure::Encryption
