#pragma once
// The event's remote configuration "christmas_event_config" (or the shipped default), the
// player's stored progress and the gift in play. Made by the start sequence before the models
// service, which asks it whether the event's models are listed.
#include <memory>
#include <string>

#include "application/links/Links.h"
#include "meta/christmas/ChristmasGiftHandler.h"
#include "meta/christmas/IChristmasEventService.h"

namespace Kestrum::Features::ChristmasEvent {

class ChristmasEventService final : public IChristmasEventService, public Infrastructure::Links::IChristmasEventLink {
public:
    static constexpr const char* ConfigKey = "christmas_event_config";
    static constexpr const char* LocalConfigPath = "LocalConfigs/ChristmasEventLocalConfig";
    static constexpr const char* StorageKey = "ChristmasEventStorage";

    ChristmasEventService(Infrastructure::Storage::IDataStorageService& storage,
                          const Infrastructure::Serialization::IJsonConverter& plainConverter);
    ~ChristmasEventService() override;

    const ChristmasEventConfig& Config() const override { return _config; }
    Infrastructure::Storage::StoredObjectProvider<ChristmasEventStorage>& Storage() override { return _storage; }
    bool IsAllRewardClaimed() const override { return _isAllRewardClaimed; }
    ChristmasGiftHandler* GiftHandler() const override { return _giftHandler.get(); }
    void AddCompletedSet() override;
    bool IsFeatureEnabled() override { return _storage.GetValue()->IsFeatureEnabled; }

    /// Reads the configuration text; malformed text answers nothing (logged with `source`).
    static std::optional<ChristmasEventConfig> ParseConfig(const std::string& text, const std::string& source);

private:
    void ReadConfig();
    void SynchroniseGifts();
    void UpdateGiftHandler();
    void OnGiftClaimed();

    ChristmasEventConfig _config;
    Infrastructure::Storage::StoredObjectProvider<ChristmasEventStorage> _storage;
    std::unique_ptr<ChristmasGiftHandler> _giftHandler;
    /// The handler replaced by a claim goes only after its own claim has returned.
    std::unique_ptr<ChristmasGiftHandler> _claimedHandler;
    bool _isAllRewardClaimed = false;
};

}  // namespace Kestrum::Features::ChristmasEvent
