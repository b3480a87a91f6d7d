#pragma once
// Character-code text (cached and shipped configurations): decoding any text gives bytes that
// encode and decode back unchanged, and what they say is either read into each configuration
// record or refused with a JSON error, never anything worse.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/serialization/JsonAdapter.h"
#include "persistence/serialization/JsonSerializationException.h"
#include "services/config/AdvertisementConfig.h"
#include "services/config/CharacterCodeText.h"
#include "services/config/DailyMarathonConfig.h"
#include "services/config/GamePlayConfig.h"

namespace Kestrum::Tests::Fuzz {

template <class T>
void TryRead(const Infrastructure::Serialization::JsonAdapter& adapter, const std::string& json) {
    try {
        (void)adapter.Deserialize<T>(json);
    } catch (const nlohmann::ordered_json::exception&) {
    } catch (const Infrastructure::Serialization::JsonSerializationException&) {}
}

inline int FuzzCharacterCodeText(const std::uint8_t* data, std::size_t size) {
    static const Infrastructure::Serialization::JsonAdapter adapter;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string decoded = Config::CharacterCodeText::Decode(text);
    if (decoded.size() > size / 2 + 1) __builtin_trap();  // every byte costs at least a digit and a space
    if (Config::CharacterCodeText::Decode(Config::CharacterCodeText::Encode(decoded)) != decoded) __builtin_trap();
    // The raw input as a text to encode must survive the round trip too.
    if (Config::CharacterCodeText::Decode(Config::CharacterCodeText::Encode(text)) != text) __builtin_trap();
    TryRead<Config::GamePlayConfig>(adapter, decoded);
    TryRead<Config::AdvertisementConfig>(adapter, decoded);
    TryRead<Features::Marathon::DailyMarathonConfig>(adapter, decoded);
    return 0;
}

}  // namespace Kestrum::Tests::Fuzz
