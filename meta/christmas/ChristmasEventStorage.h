#pragma once
// The player's event progress, stored under "ChristmasEventStorage" with the plain converter.
#include <cstdint>
#include <vector>

#include "persistence/serialization/Json.h"

namespace Kestrum::Features::ChristmasEvent {

struct ChristmasGiftStorageModel {
    std::int32_t Id = 0;
    std::int32_t Order = 0;
    bool IsClaimed = false;
};

struct ChristmasEventStorage {
    /// The event has been switched on for this player (never switched off again).
    bool IsFeatureEnabled = false;
    /// Enough models were completed.
    bool IsEventUnlocked = false;
    /// The pointer to the lobby button was dismissed.
    bool IsFirstOpenTutorialCompleted = false;
    /// The pointer to the claim button was dismissed.
    bool IsClaimTutorialCompleted = false;
    /// Models completed while the event was on and locked.
    std::int32_t CollectedSets = 0;
    /// Unix minutes when the current gift's wait started; 0 while none runs.
    std::int32_t TimerStartMinutes = 0;
    /// One record per configured gift, in ascending order (stored as an object keyed by id).
    std::vector<ChristmasGiftStorageModel> Gifts;
};

void to_json(Infrastructure::Serialization::Json& json, const ChristmasGiftStorageModel& gift);
void from_json(const Infrastructure::Serialization::Json& json, ChristmasGiftStorageModel& gift);
void to_json(Infrastructure::Serialization::Json& json, const ChristmasEventStorage& storage);
void from_json(const Infrastructure::Serialization::Json& json, ChristmasEventStorage& storage);

}  // namespace Kestrum::Features::ChristmasEvent
