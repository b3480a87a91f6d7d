/*
 * Turns the remote JSON into the event's settings, then answers whether the event is open at a
 * given second and which gift has a given id. Bad input throws JsonSerializationException, which
 * can leave the config half filled. Dates become whole Unix seconds, the unit IsSwitchedOnAt
 * compares.
 */
#include "meta/christmas/ChristmasEventConfig.h"

#include "meta/offers/UtcClock.h"
#include "persistence/serialization/JsonFields.h"
#include "persistence/serialization/JsonSerializationException.h"

namespace Kestrum::Features::ChristmasEvent {

using Infrastructure::Serialization::Json;
using Infrastructure::Serialization::JsonFields;
using Infrastructure::Serialization::JsonSerializationException;
using Infrastructure::Values::DateTime;
using Infrastructure::Values::TimeSpan;

namespace {

std::optional<std::int64_t> ReadDate(const Json& json, const char* name) {
    std::string text;
    JsonFields::Get(json, name, text);
    // An empty text means no limit on that side, while a text that can't be parsed throws.
    if (text.empty()) return std::nullopt;
    auto date = Meta::Offers::UtcClock::FromIsoText(text);
    if (!date) throw JsonSerializationException(std::string("\"") + name + "\" is not a UTC date: " + text);
    // Ticks counted from the Unix epoch become whole seconds: 00:01:30 on 1 January 1970 gives 90.
    return (date->Ticks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

}  // namespace

bool ChristmasEventConfig::IsSwitchedOnAt(std::int64_t unixSeconds) const {
    if (!IsFeatureEnabled) return false;
    if (StartUnixSeconds && unixSeconds < *StartUnixSeconds) return false;
    // The start is inclusive and the end exclusive: with 100 and 200 set, 100 and 199 pass but 200
    // does not.
    if (EndUnixSeconds && unixSeconds >= *EndUnixSeconds) return false;
    return true;
}

// The result points into Gifts, so it dangles once that vector changes; with duplicate ids the
// first match wins.
const ChristmasGiftConfig* ChristmasEventConfig::FindGift(std::int32_t id) const {
    for (const auto& gift : Gifts)
        if (gift.Id == id) return &gift;
    return nullptr;
}

void from_json(const Json& json, ChristmasGiftConfig& gift) {
    JsonFields::RequireObject(json, "ChristmasGiftConfig");
    JsonFields::Get(json, "Id", gift.Id);
    JsonFields::Get(json, "Name", gift.Name);
    JsonFields::Get(json, "Order", gift.Order);
    JsonFields::Get(json, "TimeToUnlockInMinutes", gift.TimeToUnlockInMinutes);
    if (gift.TimeToUnlockInMinutes < 0)
        throw JsonSerializationException("gift " + std::to_string(gift.Id) + " has a negative waiting time");
}

void from_json(const Json& json, ChristmasEventConfig& config) {
    JsonFields::RequireObject(json, "ChristmasEventConfig");
    JsonFields::Get(json, "ConfigName", config.ConfigName);
    JsonFields::Get(json, "IsFeatureEnabled", config.IsFeatureEnabled);
    JsonFields::Get(json, "RequiredSetsToUnlockEvent", config.RequiredSetsToUnlockEvent);
    // Without this, parsing into a filled config would append to its old gifts.
    config.Gifts.clear();
    if (auto gifts = json.find("Gifts"); gifts != json.end() && !gifts->is_null()) {
        if (!gifts->is_array()) throw JsonSerializationException("\"Gifts\" must be an array");
        for (const auto& gift : *gifts) config.Gifts.push_back(gift.get<ChristmasGiftConfig>());
    }
    config.StartUnixSeconds = ReadDate(json, "StartDateUtc");
    config.EndUnixSeconds = ReadDate(json, "EndDateUtc");
}

}  // namespace Kestrum::Features::ChristmasEvent
