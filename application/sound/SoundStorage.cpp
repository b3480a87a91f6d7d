/*
 * Turns a JSON resource into sound entries and hands out a random variant per request. Load
 * validates the list and builds the storage from what is usable. GetSettings then goes through
 * TypeToSound, whose map is built from those entries on the first call and kept, so later lookups
 * and picks share one map and one random generator.
 */
#include "application/sound/SoundStorage.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Infrastructure::Sound {

using Engine::Log;

const std::map<SoundType, std::vector<SoundSettings>>& SoundStorage::TypeToSound() {
    if (!_typeToSound) {
        _typeToSound.emplace();
        // Walks the entries in list order, because emplace refuses a key that already exists: that
        // refusal is what makes the first entry win.
        for (auto& entry : _sounds)
            if (!_typeToSound->emplace(entry.type, entry.settingsRandom).second)
                Log::Error("[SoundStorage] Sound type {0} is listed twice; the first entry is used",
                           ToString(entry.type));
    }
    return *_typeToSound;
}

const SoundSettings* SoundStorage::GetSettings(SoundType type) {
    const auto& map = TypeToSound();
    auto it = map.find(type);
    // The empty check must come before the range below: with size 0, size - 1 would wrap to a huge
    // index.
    if (it == map.end() || it->second.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, it->second.size() - 1);
    // Points into the cached map, which is not rebuilt, so the pointer holds for as long as this
    // storage lives.
    return &it->second[pick(_random)];
}

std::shared_ptr<SoundStorage> SoundStorage::Load(std::string_view resourcePath) {
    auto json = Engine::Resources::LoadJson(resourcePath);
    if (!json) {
        Log::Error("[SoundStorage] Missing {0}", resourcePath);
        return nullptr;
    }
    auto list = json->find("_sounds");
    if (!json->is_object() || list == json->end() || !list->is_array()) {
        Log::Error("[SoundStorage] {0} has no list of sounds", resourcePath);
        return nullptr;
    }
    std::vector<SoundTypeEntry> sounds;
    for (auto& item : *list) {
        if (!item.is_object() || !item.contains("type")) {
            Log::Error("[SoundStorage] Skipping an entry without a type: {0}", item.dump());
            continue;
        }
        std::optional<SoundType> type;
        const auto& typeValue = item["type"];
        if (typeValue.is_string()) type = ParseSoundType(typeValue.get<std::string>());
        // Compares against the known values instead of casting, so 6 gives GetCoins while 9
        // matches nothing and the entry is skipped.
        if (typeValue.is_number_integer())
            for (SoundType t : AllSoundTypes)
                if (static_cast<std::int64_t>(t) == typeValue.get<std::int64_t>()) type = t;
        if (!type) {
            Log::Error("[SoundStorage] Skipping an entry of unknown type {0}", typeValue.dump());
            continue;
        }
        SoundTypeEntry entry{*type, {}};
        if (auto alternatives = item.find("settingsRandom"); alternatives != item.end() && alternatives->is_array()) {
            for (auto& alternative : *alternatives) {
                if (!alternative.is_object() || !alternative.contains("audioClip") ||
                    !alternative["audioClip"].is_string())
                    continue;
                const auto clipPath = alternative["audioClip"].get<std::string>();
                auto clip = AudioClip::Load(clipPath);
                if (!clip) {
                    Log::Error("[SoundStorage] Missing clip {0} for {1}", clipPath, ToString(*type));
                    continue;
                }
                float volume = 1.0f;
                if (auto v = alternative.find("volume"); v != alternative.end() && v->is_number())
                    volume = v->get<float>();
                entry.settingsRandom.push_back({std::move(clip), volume});
            }
        }
        // Stored even when no alternative survived; GetSettings then answers null for the type,
        // and a later duplicate still loses to this entry.
        sounds.push_back(std::move(entry));
    }
    return std::make_shared<SoundStorage>(std::move(sounds));
}

}  // namespace Kestrum::Infrastructure::Sound
