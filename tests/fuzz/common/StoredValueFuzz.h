#pragma once
// Reading a stored value blob. The first input byte picks what the rest becomes:
//   0/1: the stored value text as it stands (integer / string entry),
//   2/3: any bytes, Base64-encoded, as the blob (integer / string entry),
//   4:   a valid integer blob with the rest XORed over it.
// A read may answer absent or raise the documented format errors; nothing else. A mutated valid
// blob never reads as present; what does read is well-formed (an absent integer is 0, strings are
// valid UTF-8). Seeds may hold blobs valid under the fuzzing key, so modes 0 to 3 may read them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/crypto/Base64.h"
#include "persistence/encryption/EncryptedPrefs.h"
#include "persistence/encryption/EncryptionExceptions.h"
#include "persistence/encryption/StoringHelpers.h"
#include "persistence/encryption/Utf8Helpers.h"
#include "tests/fuzz/common/MemoryPreferenceMap.h"

namespace Kestrum::Tests::Fuzz {

class StoredValueFuzzState {
public:
    static constexpr std::int32_t StoredValue = 7;

    StoredValueFuzzState() {
        const auto key = Infrastructure::Encryption::StoringHelpers::DeriveMasterKey(1700000000000);
        prefs = Infrastructure::Encryption::EncryptedPrefs::Create(key, map);
        prefs->SetInt32("coins", StoredValue);
        intName = map.entries.begin()->first;
        Engine::Base64::TryDecode(map.entries.begin()->second, validIntBlob);
        prefs->SetString("coins", "abc");
        for (const auto& [name, value] : map.entries)
            if (name != intName) stringName = name;
    }

    MemoryPreferenceMap map;
    std::unique_ptr<Infrastructure::Encryption::EncryptedPrefs> prefs;
    std::string intName;
    std::string stringName;
    std::vector<std::uint8_t> validIntBlob;
};

inline StoredValueFuzzState& StoredValueFuzzShared() {
    static StoredValueFuzzState state;
    return state;
}

inline int FuzzStoredValue(const std::uint8_t* data, std::size_t size) {
    using namespace Infrastructure::Encryption;
    if (size == 0) return 0;
    auto& state = StoredValueFuzzShared();
    const std::uint8_t mode = data[0] % 5;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;

    std::string text;
    bool untouched = false;
    switch (mode) {
        case 0:
        case 1: text.assign(reinterpret_cast<const char*>(rest), restSize); break;
        case 2:
        case 3: text = Engine::Base64::Encode({rest, restSize}); break;
        default: {
            auto blob = state.validIntBlob;
            for (std::size_t i = 0; i < restSize; ++i) blob[i % blob.size()] ^= rest[i];
            untouched = blob == state.validIntBlob;
            text = Engine::Base64::Encode(blob);
        }
    }
    const bool asInt = mode == 0 || mode == 2 || mode == 4;
    state.map.Set(asInt ? state.intName : state.stringName, text);
    try {
        if (asInt) {
            std::int32_t value = -1;
            const bool present = state.prefs->TryGetInt32("coins", value);
            if (!present && value != 0) __builtin_trap();
            if (mode == 4 && present != untouched) __builtin_trap();
            if (mode == 4 && present && value != StoredValueFuzzState::StoredValue) __builtin_trap();
        } else {
            std::string value = "?";
            const bool present = state.prefs->TryGetString("coins", value);
            if (!present && !value.empty()) __builtin_trap();
            if (present && Utf8Helpers::Encode(value) != value) __builtin_trap();
        }
    } catch (const FormatException&) {
    } catch (const ArgumentException&) {}
    return 0;
}

}  // namespace Kestrum::Tests::Fuzz
