#pragma once
// Typed front of Aead: checks the arguments, then lets the subclass turn values into plaintext.
#include <cstddef>
#include <cstdint>
#include <span>

#include "persistence/encryption/Aead.h"
#include "persistence/encryption/EncryptionExceptions.h"

namespace Kestrum::Infrastructure::Encryption {

template <class T>
class TypedAeadBase {
public:
    explicit TypedAeadBase(Aead& aead) : _aead(aead) {}
    virtual ~TypedAeadBase() = default;
    TypedAeadBase(const TypedAeadBase&) = delete;
    TypedAeadBase& operator=(const TypedAeadBase&) = delete;

    /// Room the blob of `value` may need.
    virtual std::size_t GetMaxEncryptedByteCount(const T& value) const = 0;

    /// False (value reset) for a blob that does not authenticate under `associatedData`.
    /// Throws ArgumentException for a blob shorter than 68 bytes.
    bool TryDecrypt(std::span<const std::uint8_t> nonceCiphertextTag, T& value,
                    std::span<const std::uint8_t> associatedData) {
        if (nonceCiphertextTag.size() < Aead::MinimumOverhead)
            throw ArgumentException("The input is not in a correct format.", "nonceCiphertextTag");
        return TryUncheckedDecrypt(nonceCiphertextTag, value, associatedData);
    }

    void Encrypt(const T& plaintext, std::span<std::uint8_t> destination, std::size_t& bytesWritten,
                 std::span<const std::uint8_t> associatedData) {
        if (destination.data() == nullptr) throw ArgumentNullException("destination");
        UncheckedEncrypt(plaintext, destination, bytesWritten, associatedData);
    }

protected:
    virtual bool TryUncheckedDecrypt(std::span<const std::uint8_t> nonceCiphertextTag, T& value,
                                     std::span<const std::uint8_t> associatedData) = 0;
    virtual void UncheckedEncrypt(const T& plaintext, std::span<std::uint8_t> destination, std::size_t& bytesWritten,
                                  std::span<const std::uint8_t> associatedData) = 0;

    Aead& _aead;
};

}  // namespace Kestrum::Infrastructure::Encryption
