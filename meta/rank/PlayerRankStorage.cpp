/*
 * Converts the rank record to and from JSON, where the member names are the storage format:
 * renaming one would make existing records read as 0 for it. Reading goes through ReadMember for
 * each number, so it yields a usable record even from damaged data.
 */
#include "meta/rank/PlayerRankStorage.h"

#include <limits>

#include "engine/core/Log.h"

namespace Kestrum::Features::PlayerRank {

using Infrastructure::Serialization::Json;

namespace {

// Reads as 64 bits first so the range can be checked before narrowing: 3000000000 is logged and
// becomes 0 instead of wrapping. A fractional number such as 2.5 is refused too.
std::int32_t ReadMember(const Json& json, const char* name) {
    auto member = json.find(name);
    if (member == json.end()) return 0;
    if (member->is_number_integer()) {
        const auto value = member->get<std::int64_t>();
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(value);
    }
    Engine::Log::Error("[PlayerRankService] The stored {0} is not a 32-bit integer: {1}; read as 0", name,
                       member->dump());
    return 0;
}

}  // namespace

void to_json(Json& json, const PlayerRankStorage& storage) {
    json = Json{{"CurrentRankIndex", storage.CurrentRankIndex},
                {"SetsCollectedForCurrentRank", storage.SetsCollectedForCurrentRank},
                {"TotalSets", storage.TotalSets}};
}

void from_json(const Json& json, PlayerRankStorage& storage) {
    // Cleared first, so the early return below leaves the defaults and not what the caller's
    // object held before.
    storage = {};
    if (!json.is_object()) {
        Engine::Log::Error("[PlayerRankService] The stored rank is not an object: {0}; read as the first rank",
                           json.dump());
        return;
    }
    storage.CurrentRankIndex = ReadMember(json, "CurrentRankIndex");
    storage.SetsCollectedForCurrentRank = ReadMember(json, "SetsCollectedForCurrentRank");
    storage.TotalSets = ReadMember(json, "TotalSets");
}

}  // namespace Kestrum::Features::PlayerRank
