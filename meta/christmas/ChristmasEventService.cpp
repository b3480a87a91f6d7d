/*
 * Runs the seasonal event for one player. Construction reads the configuration, matches the stored
 * gifts to it and, if the event is already unlocked, puts the first unclaimed gift in play. Until
 * the unlock, progress comes in through AddCompletedSet; after it, a claim returns through
 * OnGiftClaimed, which picks the next gift and then raises OnClaimed. The stored progress is
 * shared with the gift handler, which writes claims and the wait's start into the same object.
 */
#include "meta/christmas/ChristmasEventService.h"

#include <algorithm>
#include <exception>
#include <map>

#include "application/time/GameClock.h"
#include "application/time/IScheduler.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Features::ChristmasEvent {

using Infrastructure::Links::FindLink;

ChristmasEventService::ChristmasEventService(Infrastructure::Storage::IDataStorageService& storage,
                                             const Infrastructure::Serialization::IJsonConverter& plainConverter)
    : _storage(storage, plainConverter, StorageKey) {
    // The order matters: gifts are matched against the configuration just read, and
    // UpdateGiftHandler comes last because it relies on the enabled flag and the sorted gift list.
    ReadConfig();
    SynchroniseGifts();
    auto& stored = *_storage.GetValue();
    if (!stored.IsFeatureEnabled && _config.IsSwitchedOnAt(Infrastructure::Time::GameClock::UnixSeconds())) {
        stored.IsFeatureEnabled = true;
        _storage.Save();
        Engine::Log::Info("[ChristmasEventService] The event is on for this player");
    }
    UpdateGiftHandler();
}

ChristmasEventService::~ChristmasEventService() = default;

std::optional<ChristmasEventConfig> ChristmasEventService::ParseConfig(const std::string& text,
                                                                       const std::string& source) {
    try {
        return Infrastructure::Serialization::Json::parse(text).get<ChristmasEventConfig>();
    } catch (const std::exception& e) {
        Engine::Log::Error("[ChristmasEventService] The event configuration {0} can't be read: {1}", source, e.what());
        return std::nullopt;
    }
}

void ChristmasEventService::ReadConfig() {
    std::optional<ChristmasEventConfig> config;
    if (auto* remote = FindLink<Infrastructure::Links::IRemoteConfigLink>())
        if (auto text = remote->GetString(ConfigKey))
            config = ParseConfig(*text, std::string("remote value ") + ConfigKey);
    // A remote text that can't be parsed leaves `config` empty just as an absent one does, so the
    // shipped default is tried in both cases. If that fails too, _config keeps its default values.
    if (!config) {
        if (auto text = Engine::Resources::LoadText(LocalConfigPath))
            config = ParseConfig(*text, LocalConfigPath);
        else
            Engine::Log::Error("[ChristmasEventService] The event configuration {0} is missing", LocalConfigPath);
    }
    if (config) _config = std::move(*config);
}

// Rebuilds the stored list from the configuration and carries the claimed flags over by id. With
// gift 1 claimed in the store and gifts 2 (order 1) and 1 (order 2) configured, the result is 2
// unclaimed, then 1 claimed. A gift no longer configured loses its record.
void ChristmasEventService::SynchroniseGifts() {
    // Rebuilding from an empty configuration would wipe the player's claims.
    if (_config.Gifts.empty()) return;
    auto& stored = *_storage.GetValue();
    std::map<std::int32_t, bool> claimed;
    for (const auto& gift : stored.Gifts) claimed[gift.Id] = gift.IsClaimed;
    std::vector<ChristmasGiftStorageModel> gifts;
    for (const auto& gift : _config.Gifts) {
        auto found = claimed.find(gift.Id);
        gifts.push_back({gift.Id, gift.Order, found != claimed.end() && found->second});
    }
    std::stable_sort(gifts.begin(), gifts.end(), [](const auto& a, const auto& b) { return a.Order < b.Order; });
    stored.Gifts = std::move(gifts);
    _storage.Save();
}

void ChristmasEventService::UpdateGiftHandler() {
    const auto& stored = *_storage.GetValue();
    if (!stored.IsFeatureEnabled || !stored.IsEventUnlocked) return;
    _isAllRewardClaimed =
        std::all_of(stored.Gifts.begin(), stored.Gifts.end(), [](const auto& gift) { return gift.IsClaimed; });
    // all_of is also true for an empty list, so past this return the search below is certain to
    // find a gift.
    if (_isAllRewardClaimed) return;
    auto next =
        std::find_if(stored.Gifts.begin(), stored.Gifts.end(), [](const auto& gift) { return !gift.IsClaimed; });
    const ChristmasGiftConfig* config = _config.FindGift(next->Id);
    if (!config) return;
    // After a claim this runs inside the old handler's own callback, so assigning over
    // _giftHandler directly would destroy a function still executing. The move frees the handler
    // parked by the previous claim instead.
    _claimedHandler = std::move(_giftHandler);
    _giftHandler = std::make_unique<ChristmasGiftHandler>(next->Id, *config, _storage,
                                                          FindLink<Infrastructure::Time::IScheduler>());
    _giftHandler->Init([this] { OnGiftClaimed(); });
}

void ChristmasEventService::OnGiftClaimed() {
    UpdateGiftHandler();
    OnClaimed.Raise();
}

void ChristmasEventService::AddCompletedSet() {
    auto& stored = *_storage.GetValue();
    if (!stored.IsFeatureEnabled || stored.IsEventUnlocked) return;
    ++stored.CollectedSets;
    // With 3 sets required, the third call unlocks the event; later calls return at the top, so
    // the counter stays at 3.
    if (stored.CollectedSets >= _config.RequiredSetsToUnlockEvent) {
        stored.IsEventUnlocked = true;
        Engine::Log::Info("[ChristmasEventService] The event is unlocked after {0} models", stored.CollectedSets);
        _storage.Save();
        UpdateGiftHandler();
    }
    _storage.Save();
}

}  // namespace Kestrum::Features::ChristmasEvent
