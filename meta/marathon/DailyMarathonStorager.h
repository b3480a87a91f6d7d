#pragma once
// The progress of every marathon the player has started, kept in memory and written whole under
// "marathon_storage" with the type-name converter.
#include <cstdint>

#include "meta/marathon/DailyMarathonInstancePlayerData.h"

namespace Kestrum::Infrastructure::Storage {
class IDataStorageService;
}
namespace Kestrum::Infrastructure::Serialization {
class IJsonConverter;
}

namespace Kestrum::Features::Marathon {

class DailyMarathonStorager {
public:
    static constexpr const char* StorageKey = "marathon_storage";

    /// Reads the stored map; a missing, empty or unreadable text (logged) starts an empty one.
    DailyMarathonStorager(Infrastructure::Storage::IDataStorageService& storage,
                          const Infrastructure::Serialization::IJsonConverter& converter);

    /// The record of a marathon, or null when the player has none. Records stay at one address.
    DailyMarathonInstancePlayerData* Find(std::int32_t marathonId);
    /// A new record (0, -1, false, none) for a marathon that has none; the map is stored at once.
    DailyMarathonInstancePlayerData& AddNew(std::int32_t marathonId);
    /// Writes the whole map.
    void Save();

private:
    Infrastructure::Storage::IDataStorageService& _storage;
    const Infrastructure::Serialization::IJsonConverter& _converter;
    DailyMarathonProgressMap _progress;
};

}  // namespace Kestrum::Features::Marathon
