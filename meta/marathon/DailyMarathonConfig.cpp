/*
 * Reads the marathon configuration from JSON with short member names. The levels nest: the
 * configuration holds marathons by number, and a marathon holds its days by number, both read by
 * ReadIntKeyedObject, which calls the matching from_json for the entries.
 */
#include "meta/marathon/DailyMarathonConfig.h"

#include <charconv>

#include "services/config/ConfigJsonFields.h"

namespace Kestrum::Features::Marathon {

namespace Fields = Config::JsonFields;

namespace {

// JSON keys are text, so "10" sorts before "2"; the integer map restores numeric order, which the
// day list depends on. An absent member gives an empty map.
template <class T>
std::map<std::int32_t, T> ReadIntKeyedObject(const nlohmann::json& j, const char* name) {
    std::map<std::int32_t, T> result;
    auto* value = Fields::Find(j, name);
    if (!value) return result;
    if (!value->is_object()) throw Fields::FieldError(std::string("\"") + name + "\": expected an object");
    for (auto& [key, item] : value->items()) {
        std::int32_t number = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
        // The whole key must be a number that fits 32 bits: "12a" stops early and "3000000000"
        // overflows, and both are refused.
        if (ec != std::errc() || end != key.data() + key.size())
            throw Fields::FieldError(std::string("\"") + name + "\": key " + key + " is not an integer");
        result[number] = item.template get<T>();
    }
    return result;
}

// Answers JSON null for an absent member instead of failing.
nlohmann::json Member(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() ? nlohmann::json() : *it;
}

}  // namespace

void from_json(const nlohmann::json& j, DailyMarathonSettings& settings) {
    Fields::RequireObject(j, "DailyMarathonSettings");
    // In seconds, as it is added to Unix times.
    Fields::Read(j, "it", settings.intervalTime);
}

void from_json(const nlohmann::json& j, DailyMarathonDayData& day) {
    Fields::RequireObject(j, "DailyMarathonDayData");
    day.rewardItemParams = Member(j, "r");
    day.altRewardItemParams = Member(j, "ar");
    day.rewardIconModel = Member(j, "ri");
    day.altRewardIconModel = Member(j, "ari");
}

void from_json(const nlohmann::json& j, DailyMarathonData& marathon) {
    Fields::RequireObject(j, "DailyMarathonData");
    Fields::Read(j, "id", marathon.id);
    Fields::Read(j, "a", marathon.isActive);
    Fields::Read(j, "n", marathon.lkeyName);
    Fields::Read(j, "d", marathon.lkeyDescription);
    // Here "r" holds the days; inside a day the same name holds its reward.
    marathon._dailyMarathonDaysSettingsMap = ReadIntKeyedObject<DailyMarathonDayData>(j, "r");
    if (auto* s = Fields::Find(j, "s")) marathon.settings = s->get<DailyMarathonSettings>();
}

void from_json(const nlohmann::json& j, DailyMarathonConfig& config) {
    Fields::RequireObject(j, "DailyMarathonConfig");
    config._mararthonsSettings = ReadIntKeyedObject<DailyMarathonData>(j, "m");
}

}  // namespace Kestrum::Features::Marathon
