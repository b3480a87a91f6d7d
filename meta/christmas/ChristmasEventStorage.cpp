/*
 * Converts the player's event progress to and from JSON. The gift list changes shape on the way:
 * in memory it is a vector in chain order, in JSON an object keyed by gift id. Reading therefore
 * has to rebuild the vector and sort it again.
 */
#include "meta/christmas/ChristmasEventStorage.h"

#include <algorithm>
#include <string>

#include "persistence/serialization/JsonFields.h"

namespace Kestrum::Features::ChristmasEvent {

using Infrastructure::Serialization::Json;
using Infrastructure::Serialization::JsonFields;

void to_json(Json& json, const ChristmasGiftStorageModel& gift) {
    // Braced pairs that start with a string make the JSON library build an object rather than an
    // array.
    json = Json{{"Id", gift.Id}, {"Order", gift.Order}, {"IsClaimed", gift.IsClaimed}};
}

void from_json(const Json& json, ChristmasGiftStorageModel& gift) {
    JsonFields::RequireObject(json, "ChristmasGiftStorageModel");
    JsonFields::Get(json, "Id", gift.Id);
    JsonFields::Get(json, "Order", gift.Order);
    JsonFields::Get(json, "IsClaimed", gift.IsClaimed);
}

void to_json(Json& json, const ChristmasEventStorage& storage) {
    Json gifts = Json::object();
    // The assignment goes through the gift's own to_json above. Ids must be unique, since a second
    // gift with the same id would overwrite the first.
    for (const auto& gift : storage.Gifts) gifts[std::to_string(gift.Id)] = gift;
    json = Json{{"IsFeatureEnabled", storage.IsFeatureEnabled},
                {"IsEventUnlocked", storage.IsEventUnlocked},
                {"IsFirstOpenTutorialCompleted", storage.IsFirstOpenTutorialCompleted},
                {"IsClaimTutorialCompleted", storage.IsClaimTutorialCompleted},
                {"CollectedSets", storage.CollectedSets},
                {"TimerStartMinutes", storage.TimerStartMinutes},
                {"Gifts", std::move(gifts)}};
}

void from_json(const Json& json, ChristmasEventStorage& storage) {
    JsonFields::RequireObject(json, "ChristmasEventStorage");
    JsonFields::Get(json, "IsFeatureEnabled", storage.IsFeatureEnabled);
    JsonFields::Get(json, "IsEventUnlocked", storage.IsEventUnlocked);
    JsonFields::Get(json, "IsFirstOpenTutorialCompleted", storage.IsFirstOpenTutorialCompleted);
    JsonFields::Get(json, "IsClaimTutorialCompleted", storage.IsClaimTutorialCompleted);
    JsonFields::Get(json, "CollectedSets", storage.CollectedSets);
    JsonFields::Get(json, "TimerStartMinutes", storage.TimerStartMinutes);
    // The target may already hold gifts, and the loop below only appends.
    storage.Gifts.clear();
    // A missing or null "Gifts" leaves the list empty.
    if (auto gifts = json.find("Gifts"); gifts != json.end() && !gifts->is_null()) {
        JsonFields::RequireObject(*gifts, "\"Gifts\"");
        // The key is not used: the id comes from the record itself. Gifts 1, 2 and 10 arrive as
        // "1", "10", "2" because names compare as text, and the sort on Order puts them back in
        // sequence.
        for (const auto& [key, gift] : gifts->items()) storage.Gifts.push_back(gift.get<ChristmasGiftStorageModel>());
    }
    // Object members come back in name order; the chain's order is the gifts' own.
    std::stable_sort(storage.Gifts.begin(), storage.Gifts.end(),
                     [](const auto& a, const auto& b) { return a.Order < b.Order; });
}

}  // namespace Kestrum::Features::ChristmasEvent
