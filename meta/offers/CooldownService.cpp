/*
 * Keeps a map of offer ids to end times and writes it back through _cooldowns after a change.
 * SetCooldown puts an entry in, GetCooldown only looks it up, and Tick, driven by the scheduler,
 * takes out the entries whose end has passed and raises the expired event for them. An end time is
 * thus reported for as long as its entry exists, without being compared with the clock on the
 * query.
 */
#include "meta/offers/CooldownService.h"

#include <vector>

#include "engine/core/Log.h"
#include "meta/offers/UtcClock.h"

namespace Kestrum::Meta::Offers {

using Infrastructure::Serialization::Json;
using Infrastructure::Values::DateTime;

void to_json(Json& json, const CooldownEntries& entries) {
    json = Json::object();
    for (const auto& [id, end] : entries.Ends) json[id] = UtcClock::ToIsoText(end);
}

void from_json(const Json& json, CooldownEntries& entries) {
    // Entries held before must not survive a load, and anything but an object reads as no
    // cooldowns.
    entries.Ends.clear();
    if (!json.is_object()) return;
    for (const auto& [id, value] : json.items()) {
        auto end = value.is_string() ? UtcClock::FromIsoText(value.get<std::string>()) : std::nullopt;
        if (end)
            entries.Ends[id] = *end;
        else
            Engine::Log::Error("[CooldownService] The stored cooldown of offer {0} is not a UTC time: {1}; dropped", id,
                               value.dump());
    }
}

CooldownService::CooldownService(Infrastructure::Storage::IDataStorageService& dataStorageService,
                                 const Infrastructure::Serialization::IJsonConverter& jsonConverter,
                                 Infrastructure::Time::IScheduler& scheduler)
    : _cooldowns(dataStorageService, jsonConverter, DataKey) {
    // A weak token, not an unsubscribe: at exit the scheduler may already be gone.
    std::weak_ptr<bool> alive = _alive;
    scheduler.SubscribeTick([this, alive](float) {
        if (!alive.expired()) Tick();
    });
}

void CooldownService::SetCooldown(const std::string& id, Infrastructure::Values::TimeSpan cooldown) {
    const DateTime now = UtcClock::Now();
    // A tick is 100 ns, so a cooldown of 3600 seconds adds 36,000,000,000 to the current tick
    // count.
    _cooldowns.GetValue()->Ends[id] = DateTime{now.Ticks + cooldown.Ticks, now.Kind};
    _cooldowns.Save();
}

std::optional<DateTime> CooldownService::GetCooldown(const std::string& id) const {
    const auto& ends = _cooldowns.GetValue()->Ends;
    auto found = ends.find(id);
    if (found == ends.end()) return std::nullopt;
    return found->second;
}

void CooldownService::Tick() {
    const auto now = UtcClock::Now().Ticks;
    auto& ends = _cooldowns.GetValue()->Ends;
    // Ids are gathered first, since erasing the current entry inside the loop would invalidate its
    // iterator.
    std::vector<std::string> expired;
    for (const auto& [id, end] : ends)
        if (end.Ticks < now) expired.push_back(id);
    // Written back only when something ended: an unchanged map needs no write every frame.
    if (expired.empty()) return;
    for (const auto& id : expired) ends.erase(id);
    _cooldowns.Save();
    // Raised after the erase and the save: a handler asking GetCooldown already gets none, and one
    // calling SetCooldown cannot disturb a loop over the map.
    for (const auto& id : expired) _cooldownExpiredEvent.Raise(id);
}

}  // namespace Kestrum::Meta::Offers
