/*
 * Adapts a single integer to the typed encryption base, whose public Encrypt and TryDecrypt check
 * their arguments and then call the two protected overrides here.
 */
#pragma once
// 32-bit integers as 4 big-endian bytes.
#include <cstdint>

#include "persistence/encryption/TypedAeadBase.h"

namespace Kestrum::Infrastructure::Encryption {

class Int32Aead : public TypedAeadBase<std::int32_t> {
public:
    using TypedAeadBase::TypedAeadBase;

    std::size_t GetMaxEncryptedByteCount(const std::int32_t& value) const override;

protected:
    // Reached through TryDecrypt, which has already rejected input shorter than
    // Aead::MinimumOverhead.
    bool TryUncheckedDecrypt(std::span<const std::uint8_t> nonceCiphertextTag, std::int32_t& value,
                             std::span<const std::uint8_t> associatedData) override;
    void UncheckedEncrypt(const std::int32_t& plaintext, std::span<std::uint8_t> destination, std::size_t& bytesWritten,
                          std::span<const std::uint8_t> associatedData) override;
};

}  // namespace Kestrum::Infrastructure::Encryption
