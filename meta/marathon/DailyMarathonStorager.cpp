/*
 * Holds all marathon progress in one map, read once at construction and written back whole by
 * Save. Find hands out pointers into that map, so callers edit records directly, and such edits
 * reach storage only with the next Save.
 */
#include "meta/marathon/DailyMarathonStorager.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "persistence/serialization/IJsonConverter.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Features::Marathon {

DailyMarathonStorager::DailyMarathonStorager(Infrastructure::Storage::IDataStorageService& storage,
                                             const Infrastructure::Serialization::IJsonConverter& converter)
    : _storage(storage), _converter(converter) {
    const std::string text = _storage.GetStringOrDefault(StorageKey, std::string());
    if (text.empty()) return;
    try {
        _progress = _converter.Deserialize<DailyMarathonProgressMap>(text);
    } catch (const std::exception& e) {
        // The unreadable text is kept aside for a maintainer; the marathons start again.
        Engine::Log::Error(
            "[DailyMarathonManager] The stored marathon progress can't be read ({0}); it is kept under "
            "{1}_unreadable and the marathons start from the beginning",
            e.what(), StorageKey);
        // The copy must be made now, because the next Save overwrites the main key. A later
        // unreadable text replaces an earlier copy.
        _storage.SetString(std::string(StorageKey) + "_unreadable", text);
        _progress = {};
    }
}

DailyMarathonInstancePlayerData* DailyMarathonStorager::Find(std::int32_t marathonId) {
    auto found = _progress.marathons.find(marathonId);
    return found == _progress.marathons.end() ? nullptr : &found->second;
}

DailyMarathonInstancePlayerData& DailyMarathonStorager::AddNew(std::int32_t marathonId) {
    auto& record = _progress.marathons[marathonId];
    // Calling this for an id that already has a record resets it in place, and pointers from Find
    // then see the defaults.
    record = DailyMarathonInstancePlayerData{};
    Save();
    return record;
}

void DailyMarathonStorager::Save() { _storage.SetString(StorageKey, _converter.Serialize(_progress)); }

}  // namespace Kestrum::Features::Marathon
