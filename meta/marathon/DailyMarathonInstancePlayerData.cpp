/*
 * Converts marathon progress to and from JSON, one record per marathon inside an object keyed by
 * marathon id. JSON member names are strings, so integer ids and day numbers are written as text
 * and parsed back strictly by IntegerKey. A malformed key throws, which abandons the whole read.
 */
#include "meta/marathon/DailyMarathonInstancePlayerData.h"

#include <charconv>
#include <string>

#include "persistence/serialization/JsonFields.h"
#include "persistence/serialization/JsonSerializationException.h"

namespace Kestrum::Features::Marathon {

using Infrastructure::Serialization::Json;
using Infrastructure::Serialization::JsonFields;
using Infrastructure::Serialization::JsonSerializationException;

namespace {

std::int32_t IntegerKey(const std::string& key, const char* what) {
    std::int32_t number = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
    // Both checks are needed: "12a" parses as 12 but stops before the end, while an empty key or
    // one beyond 32 bits sets ec. "12" passes as 12.
    if (ec != std::errc() || end != key.data() + key.size())
        throw JsonSerializationException(std::string(what) + " has the key " + key + ", not an integer.");
    return number;
}

}  // namespace

void to_json(Json& json, const DailyMarathonInstancePlayerData& data) {
    // Starting from an explicit object writes a player without claims as {}.
    Json marks = Json::object();
    for (const auto& [day, main] : data.rewardReceiveMark) marks[std::to_string(day)] = main;
    json = Json{{"prt", data.previousResetTime},
                {"lor", data.lastObtainedReward},
                {"rbad", data.isRewardByAdAvailable},
                {"rget", std::move(marks)}};
}

void from_json(const Json& json, DailyMarathonInstancePlayerData& data) {
    JsonFields::RequireObject(json, "DailyMarathonInstancePlayerData");
    JsonFields::Get(json, "prt", data.previousResetTime);
    JsonFields::Get(json, "lor", data.lastObtainedReward);
    JsonFields::Get(json, "rbad", data.isRewardByAdAvailable);
    // Cleared before the early return below, so a record being reused keeps no old marks when
    // "rget" is absent or null.
    data.rewardReceiveMark.clear();
    auto marks = json.find("rget");
    if (marks == json.end() || marks->is_null()) return;
    JsonFields::RequireObject(*marks, "\"rget\"");
    for (const auto& [key, value] : marks->items()) {
        bool main = true;
        JsonFields::Read(value, main, "rget");
        data.rewardReceiveMark[IntegerKey(key, "\"rget\"")] = main;
    }
}

void to_json(Json& json, const DailyMarathonProgressMap& map) {
    json = Json::object();
    for (const auto& [id, data] : map.marathons) json[std::to_string(id)] = data;
}

void from_json(const Json& json, DailyMarathonProgressMap& map) {
    JsonFields::RequireObject(json, "marathon_storage");
    map.marathons.clear();
    // A throw here leaves the map partly filled, so a caller must discard it on failure.
    for (const auto& [key, value] : json.items())
        map.marathons[IntegerKey(key, "marathon_storage")] = value.get<DailyMarathonInstancePlayerData>();
}

}  // namespace Kestrum::Features::Marathon
