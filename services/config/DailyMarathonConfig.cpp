/*
 * Reads the marathon ladders from their short JSON member names and judges whether a downloaded
 * set may be used. Reading goes from the outside in: the configuration reads its marathons, each
 * marathon its days, each through the from_json of the inner type. A wrong kind or key throws
 * there, while CheckDownload runs on the finished record and looks only at its numbers and basic
 * shape.
 */
#include "services/config/DailyMarathonConfig.h"

#include <charconv>

#include "engine/core/Format.h"
#include "persistence/items/AmountLimits.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/serialization/JsonFields.h"
#include "persistence/serialization/JsonSerializationException.h"
#include "services/config/ConfigDownloadCheck.h"

namespace Kestrum::Features::Marathon {

using Infrastructure::Serialization::Json;
using Infrastructure::Serialization::JsonFields;
using Infrastructure::Serialization::JsonSerializationException;

namespace {

// Treats a null member like an absent one; the pointer leads into j.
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
        // from_chars accepts neither leading white space nor a plus sign, and it reports overflow
        // through ec. It stops at the first character it can't use, hence the test of end: "1a"
        // gives 1 but leaves the "a", so the key is refused.
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
        if (ec != std::errc() || end != key.data() + key.size())
            throw JsonSerializationException(std::string("\"") + name + "\" has the key " + key + ", not an integer.");
        // Keys that differ as text can name the same number, such as "1" and "01"; the one visited
        // later replaces the other.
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
    // Left as nullopt when absent, so that having no alternative reward differs from having one
    // with empty parameters.
    if (auto* alt = FindMember(j, "ar")) day.altRewardItemParams = alt->get<Infrastructure::Items::ItemParameters>();
    // The icon is copied as raw JSON without a look at its kind, so a malformed reference is not
    // noticed here.
    if (auto* icon = FindMember(j, "ri")) day.rewardIconModel = *icon;
    if (auto* icon = FindMember(j, "ari")) day.altRewardIconModel = *icon;
}

void from_json(const Json& j, DailyMarathonData& marathon) {
    JsonFields::RequireObject(j, "DailyMarathonData");
    JsonFields::Get(j, "id", marathon.id);
    JsonFields::Get(j, "a", marathon.isActive);
    JsonFields::Get(j, "n", marathon.lkeyName);
    JsonFields::Get(j, "d", marathon.lkeyDescription);
    // The map is replaced, not merged: without "r" the marathon ends up with no days.
    marathon._dailyMarathonDaysSettingsMap = ReadIntKeyedObject<DailyMarathonDayData>(j, "r");
    JsonFields::Get(j, "s", marathon.settings);
}

std::optional<std::string> CheckDownload(const Json& j, const DailyMarathonConfig& config) {
    using Infrastructure::Items::AmountLimits;
    Config::ConfigDownloadCheck check(j);
    // An object without "m" reads as a configuration with no marathons, and the loops below would
    // find nothing wrong with it.
    check.Shape({"m"});
    auto checkReward = [&](const Infrastructure::Items::ItemParameters& reward, std::int32_t marathon,
                           std::int32_t day) {
        auto amount =
            reward.Get<Infrastructure::Items::AmountParameter>(Infrastructure::Items::ItemParameterType::Amount);
        // A reward that carries no amount parameter passes; only an amount that is present is
        // judged.
        if (amount && !AmountLimits::IsContentAmount(amount->Count()))
            check.Fail(Engine::Format("marathon {0}, day {1}: the reward amount {2} is outside 0 to {3}", marathon, day,
                                      amount->Count(), AmountLimits::MaxContentAmount));
    };
    // The loops run on after a problem, but Fail keeps the first. Maps are walked in ascending key
    // order, so the lowest faulty marathon id is reported, and that id is the map key, not the
    // record's own "id" member.
    for (const auto& [id, marathon] : config._mararthonsSettings) {
        // The interval is in seconds, so the upper limit is 31 * 86400 = 2678400, itself allowed.
        if (marathon.settings.intervalTime < 0 || marathon.settings.intervalTime > 31 * 86400)
            check.Fail(Engine::Format("marathon {0}: the claim interval {1} is outside 0 to 31 days", id,
                                      marathon.settings.intervalTime));
        for (const auto& [day, data] : marathon._dailyMarathonDaysSettingsMap) {
            checkReward(data.rewardItemParams, id, day);
            // The alternative reward has to meet the same limits as the main one.
            if (data.altRewardItemParams) checkReward(*data.altRewardItemParams, id, day);
        }
    }
    return check.Problem();
}

void from_json(const Json& j, DailyMarathonConfig& config) {
    JsonFields::RequireObject(j, "DailyMarathonConfig");
    config._mararthonsSettings = ReadIntKeyedObject<DailyMarathonData>(j, "m");
}

}  // namespace Kestrum::Features::Marathon
