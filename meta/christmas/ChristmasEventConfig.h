#pragma once
// The remote value "christmas_event_config": whether the event is on, how many completed models
// unlock it, its chain of gifts, and the dates between which it may switch on for a player.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/serialization/Json.h"

namespace Kestrum::Features::ChristmasEvent {

struct ChristmasGiftConfig {
    /// "Id": also the item id of the model given.
    std::int32_t Id = 0;
    /// "Name": sent to analytics.
    std::string Name;
    /// "Order": the gift's place in the chain, from 1.
    std::int32_t Order = 0;
    /// "TimeToUnlockInMinutes"
    std::int32_t TimeToUnlockInMinutes = 0;
};

struct ChristmasEventConfig {
    std::string ConfigName;
    bool IsFeatureEnabled = false;
    std::int32_t RequiredSetsToUnlockEvent = 0;
    std::vector<ChristmasGiftConfig> Gifts;
    /// "StartDateUtc" / "EndDateUtc" (ISO 8601, optional): the event switches on for a player only
    /// between them. Once on it stays on, as it does when the feature is switched off later.
    std::optional<std::int64_t> StartUnixSeconds;
    std::optional<std::int64_t> EndUnixSeconds;

    /// The feature is on and `unixSeconds` lies within the dates that are set.
    bool IsSwitchedOnAt(std::int64_t unixSeconds) const;
    /// The configured gift with this id, or null.
    const ChristmasGiftConfig* FindGift(std::int32_t id) const;
};

void from_json(const Infrastructure::Serialization::Json& json, ChristmasGiftConfig& gift);
void from_json(const Infrastructure::Serialization::Json& json, ChristmasEventConfig& config);

}  // namespace Kestrum::Features::ChristmasEvent
