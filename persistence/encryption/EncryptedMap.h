#pragma once
// A map from logical keys to encrypted, authenticated values of one type.
#include <memory>
#include <string>
#include <vector>

#include "engine/crypto/Base64.h"
#include "persistence/encryption/BufferPool.h"
#include "persistence/encryption/EncryptedMapBase.h"
#include "persistence/encryption/EncryptionExceptions.h"
#include "persistence/encryption/IMap.h"
#include "persistence/encryption/TypedAeadBase.h"
#include "persistence/encryption/Utf8Helpers.h"

namespace Kestrum::Infrastructure::Encryption {

template <class T>
class EncryptedMap : public EncryptedMapBase, public IMap<std::string, T> {
public:
    EncryptedMap(IPreferenceMap& backingStore, KeyEncoder& keyEncoder, int typeCode,
                 std::unique_ptr<TypedAeadBase<T>> typedAead)
        : EncryptedMapBase(backingStore, keyEncoder, typeCode), _typedAead(std::move(typedAead)) {}

    void Set(const std::string& key, const T& value) override {
        const std::string& name = EntryName(key);
        // The blob and text buffers are kept between writes: big values (the item storage) then cost
        // no new memory, and as they only ever hold what is stored they need no wiping.
        const std::size_t room = _typedAead->GetMaxEncryptedByteCount(value);
        if (_blob.size() < room) _blob.resize(room);
        std::size_t written = 0;
        const std::string associatedData = Utf8Helpers::Encode(key);
        _typedAead->Encrypt(value, {_blob.data(), room}, written, Bytes(associatedData));
        Engine::Base64::Encode({_blob.data(), written}, _text);
        _backingStore.Set(name, _text);
        if (_text.capacity() > MaxKeptTextCapacity) std::string().swap(_text);
        if (_blob.capacity() > MaxKeptTextCapacity) std::vector<std::uint8_t>().swap(_blob);
    }

    bool ContainsKey(const std::string& key) override { return ContainsKeyCore(key); }

    /// Absent, tampered, moved and foreign values answer false. Stored text that is not Base64
    /// throws FormatException; a decoded blob under 68 bytes throws ArgumentException.
    bool TryGetValue(const std::string& key, T& value) override {
        value = T{};
        std::string text;
        if (!_backingStore.TryGetValue(EntryName(key), text)) return false;
        auto blob = BufferPool::Shared().Rent(Engine::Base64::MaxDecodedLength(text.size()));
        auto length = Engine::Base64::TryDecode(text, blob.Span());
        if (!length)
            throw FormatException(
                "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
                "padding characters, or an illegal character among the padding characters.");
        const std::string associatedData = Utf8Helpers::Encode(key);
        return _typedAead->TryDecrypt({blob.data(), *length}, value, Bytes(associatedData));
    }

    bool Remove(const std::string& key) override { return RemoveCore(key); }

private:
    static std::span<const std::uint8_t> Bytes(const std::string& text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }

    static constexpr std::size_t MaxKeptTextCapacity = 1 << 20;

    std::unique_ptr<TypedAeadBase<T>> _typedAead;
    std::vector<std::uint8_t> _blob;  // nonce, ciphertext and tag: what is stored, nothing secret
    std::string _text;                // the blob in Base64
};

}  // namespace Kestrum::Infrastructure::Encryption
