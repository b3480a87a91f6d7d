#include "services/config/DailyMarathonConfig.h"

#include <charconv>

#include "persistence/serialization/JsonFields.h"
#include "persistence/serialization/JsonSerializationException.h"

namespace Kestrum::Features::Marathon {

using Infrastructure::Serialization::Json;
using Infrastructure::Serialization::JsonFields;
using Infrastructure::Serialization::JsonSerializationException;

namespace {

const Json* FindMember(const Json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

/// An object whose member names are integers ("0", "1", ...).
template <class T>
std::map<std::int32_t, T> ReadIntKeyedObject(const Json& j, const char* name) {
    std::map<std::int32_t, T> result;
    auto* value = FindMember(j, name);
    if (!value) return result;
    if (!value->is_object()) throw JsonSerializationException(std::string("\"") + name + "\" must be an object.");
    for (auto& [key, item] : value->items()) {
        std::int32_t number = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
        if (ec != std::errc() || end != key.data() + key.size())
            throw JsonSerializationException(std::string("\"") + name + "\" has the key " + key + ", not an integer.");
        result[number] = item.template get<T>();
    }
    return result;
}

}  // namespace

void from_json(const Json& j, DailyMarathonSettings& settings) {
    JsonFields::RequireObject(j, "DailyMarathonSettings");
    JsonFields::Get(j, "it", settings.intervalTime);
}

void from_json(const Json& j, DailyMarathonDayData& day) {
    JsonFields::RequireObject(j, "DailyMarathonDayData");
    JsonFields::Get(j, "r", day.rewardItemParams);
    if (auto* alt = FindMember(j, "ar")) day.altRewardItemParams = alt->get<Infrastructure::Items::ItemParameters>();
    if (auto* icon = FindMember(j, "ri")) day.rewardIconModel = *icon;
    if (auto* icon = FindMember(j, "ari")) day.altRewardIconModel = *icon;
}

void from_json(const Json& j, DailyMarathonData& marathon) {
    JsonFields::RequireObject(j, "DailyMarathonData");
    JsonFields::Get(j, "id", marathon.id);
    JsonFields::Get(j, "a", marathon.isActive);
    JsonFields::Get(j, "n", marathon.lkeyName);
    JsonFields::Get(j, "d", marathon.lkeyDescription);
    marathon._dailyMarathonDaysSettingsMap = ReadIntKeyedObject<DailyMarathonDayData>(j, "r");
    JsonFields::Get(j, "s", marathon.settings);
}

void from_json(const Json& j, DailyMarathonConfig& config) {
    JsonFields::RequireObject(j, "DailyMarathonConfig");
    config._mararthonsSettings = ReadIntKeyedObject<DailyMarathonData>(j, "m");
}

}  // namespace Kestrum::Features::Marathon
