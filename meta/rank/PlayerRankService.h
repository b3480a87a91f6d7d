#pragma once
// The player's rank: the authored ladder with the remote level settings over it, the stored
// state under "PlayerRangStorage", rank-ups (each reported as "Rank_Level_Up") and what the rank
// view shows next. A rank-up found due when the service is made (a requirement lowered since the
// last run) happens then, without a celebration.
#include <cstdint>
#include <memory>
#include <vector>

#include "meta/rank/IPlayerRankService.h"
#include "meta/rank/PlayerRankConfig.h"
#include "persistence/serialization/IJsonConverter.h"
#include "persistence/storage/StoredObjectProvider.h"

namespace Kestrum::Meta::Analytics {
class IAnalyticService;
}
namespace Kestrum::Meta::RemoteConfig {
class IRemoteConfigService;
}

namespace Kestrum::Features::PlayerRank {

class PlayerRankService final : public IPlayerRankService {
public:
    static constexpr const char* PlayerRangStorageKey = "PlayerRangStorage";

    /// Takes the local store, the assets (the authored ladder), the remote values and analytics
    /// from the service registry.
    explicit PlayerRankService(const Infrastructure::Serialization::IJsonConverter& jsonConverter);
    /// The same over the given parts; no remote values serves the shipped default, no analytics sends nothing.
    PlayerRankService(const Infrastructure::Serialization::IJsonConverter& jsonConverter,
                      Infrastructure::Storage::IDataStorageService& dataStorageService,
                      std::vector<RankData> authoredLadder,
                      const Meta::RemoteConfig::IRemoteConfigService* remoteConfig,
                      Meta::Analytics::IAnalyticService* analytics);
    PlayerRankService(const PlayerRankService&) = delete;
    PlayerRankService& operator=(const PlayerRankService&) = delete;

    bool IsEnabled() const override { return _isEnabled; }
    std::int32_t CurrentRankIndex() const override;
    const PlayerRankDataUI& DataUI() const override { return _dataUI; }
    void AddCompletedSet() override;
    void ResetDataUI() override;

    /// The effective ladder, fixed for the run.
    const std::vector<RankData>& Ladder() const { return _rankData; }
    /// The index of the last rank.
    std::int32_t MaxRang() const { return static_cast<std::int32_t>(_rankData.size()) - 1; }
    /// The rank the player is in now.
    const RankData& CurrentRankData() const;

private:
    void ApplyConfig(std::vector<RankData> authoredLadder);
    PlayerRankConfig ReadConfig() const;
    /// Brings a stored record that does not fit the ladder back into it (logged), in memory only.
    void FitStoredStateToLadder();
    void UpdateDataUI(bool isNeedUpdateUI);

    mutable Infrastructure::Storage::StoredObjectProvider<PlayerRankStorage> _storage;
    const Meta::RemoteConfig::IRemoteConfigService* _remoteConfig;
    Meta::Analytics::IAnalyticService* _analytics;
    std::vector<RankData> _rankData;
    bool _isEnabled = false;
    PlayerRankDataUI _dataUI;
};

}  // namespace Kestrum::Features::PlayerRank
