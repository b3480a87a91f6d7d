/*
 * Plugs variable-length text into the typed encryption base, whose public methods check the
 * arguments before they reach the protected overrides.
 */
#pragma once
// Strings as UTF-8 without byte-order mark (an empty string has an empty plaintext).
#include <string>

#include "persistence/encryption/TypedAeadBase.h"

namespace Kestrum::Infrastructure::Encryption {

class StringAead : public TypedAeadBase<std::string> {
public:
    using TypedAeadBase::TypedAeadBase;

    // An upper bound taken from the string's length alone; the size actually used comes back in
    // bytesWritten.
    std::size_t GetMaxEncryptedByteCount(const std::string& value) const override;

protected:
    bool TryUncheckedDecrypt(std::span<const std::uint8_t> nonceCiphertextTag, std::string& value,
                             std::span<const std::uint8_t> associatedData) override;
    void UncheckedEncrypt(const std::string& plaintext, std::span<std::uint8_t> destination, std::size_t& bytesWritten,
                          std::span<const std::uint8_t> associatedData) override;
};

}  // namespace Kestrum::Infrastructure::Encryption
