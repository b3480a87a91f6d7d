/*
 * Lays level settings over the authored ranks, keeps the stored progress inside that ladder and
 * turns completed sets into promotions. The constructor's steps build on each other: the ladder
 * must be in place before the stored state can be fitted to it, and both before the first snapshot
 * is made. After that AddCompletedSet changes the record, and UpdateDataUI decides on a promotion
 * and rebuilds _dataUI. The snapshot stays until the next counted set or ResetDataUI, so a reader
 * takes it first and resets it afterwards.
 */
#include "meta/rank/PlayerRankService.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "application/assets/IAssetsCoreService.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "meta/rank/PlayerRankAssetsConfig.h"
#include "services/analytics/IAnalyticService.h"
#include "services/remoteconfig/IRemoteConfigService.h"

namespace Kestrum::Features::PlayerRank {

using Infrastructure::Services::ServicesProvider;

namespace {

template <class T>
T* Registered() {
    return ServicesProvider::HasService<T>() ? ServicesProvider::GetService<T>() : nullptr;
}

// An empty result stands for a missing asset; ApplyConfig answers it by switching the feature off.
std::vector<RankData> AuthoredLadder() {
    auto* assets = ServicesProvider::GetService<Infrastructure::Assets::IAssetsCoreService>();
    const nlohmann::json* asset = assets ? assets->PlayerRankAssetsConfig() : nullptr;
    if (!asset) {
        Engine::Log::Error("[PlayerRankService] The authored ladder is missing");
        return {};
    }
    return PlayerRankAssetsConfig::Read(*asset);
}

// Stops at 2147483647, because adding 1 there would overflow a signed integer, which is undefined
// behaviour.
std::int32_t SaturatingIncrement(std::int32_t value) {
    return value < std::numeric_limits<std::int32_t>::max() ? value + 1 : value;
}

}  // namespace

PlayerRankService::PlayerRankService(const Infrastructure::Serialization::IJsonConverter& jsonConverter)
    : PlayerRankService(jsonConverter, *ServicesProvider::GetService<Infrastructure::Storage::IDataStorageService>(),
                        AuthoredLadder(), Registered<Meta::RemoteConfig::IRemoteConfigService>(),
                        ServicesProvider::GetService<Meta::Analytics::IAnalyticService>()) {}

PlayerRankService::PlayerRankService(const Infrastructure::Serialization::IJsonConverter& jsonConverter,
                                     Infrastructure::Storage::IDataStorageService& dataStorageService,
                                     std::vector<RankData> authoredLadder,
                                     const Meta::RemoteConfig::IRemoteConfigService* remoteConfig,
                                     Meta::Analytics::IAnalyticService* analytics)
    : _storage(dataStorageService, jsonConverter, PlayerRangStorageKey),
      _remoteConfig(remoteConfig),
      _analytics(analytics) {
    _storage.GetValue();
    ApplyConfig(std::move(authoredLadder));
    FitStoredStateToLadder();
    UpdateDataUI(false);
}

// Tries the remote value, then the shipped resource, then falls back to a config that only
// switches the feature on. A text that does not parse counts the same as none, so the next source
// gets its turn.
PlayerRankConfig PlayerRankService::ReadConfig() const {
    const std::string key = PlayerRankConfig::RemoteKey;
    if (_remoteConfig) {
        const auto value = _remoteConfig->GetConfigValue(key);
        if (!value.StringValue.empty())
            if (auto config = PlayerRankConfig::Parse(value.StringValue, "the " + ToString(value.Source) + " " + key))
                return *config;
    }
    // Without a usable value the shipped default decides.
    if (auto text = Engine::Resources::LoadText(PlayerRankConfig::DefaultResource))
        if (auto config = PlayerRankConfig::Parse(*text, PlayerRankConfig::DefaultResource)) return *config;
    Engine::Log::Error("[PlayerRankService] No rank configuration can be read; the authored ladder applies");
    PlayerRankConfig config;
    config.IsFeatureEnabled = true;
    return config;
}

void PlayerRankService::ApplyConfig(std::vector<RankData> authoredLadder) {
    _rankData = std::move(authoredLadder);
    const PlayerRankConfig config = ReadConfig();
    _isEnabled = config.IsFeatureEnabled;
    if (_rankData.empty()) {
        Engine::Log::Error("[PlayerRankService] The ladder has no ranks; the rank feature is off");
        _isEnabled = false;
        return;
    }
    if (!_isEnabled || !config.IsConfigEnabled || config.LevelConfigs.empty()) return;

    // The authored ladder decides which ranks exist: a configured level without a matching rank is
    // ignored, and a rank without a configured level keeps its own settings. If two levels share a
    // RankIndex, the first one wins.
    for (auto& rank : _rankData) {
        auto match = std::find_if(
            config.LevelConfigs.begin(), config.LevelConfigs.end(),
            [&rank](const PlayerRankLevelConfig& level) { return level.RankIndex == rank.LevelConfig.RankIndex; });
        if (match != config.LevelConfigs.end()) rank.LevelConfig = *match;
    }
    // The stored CurrentRankIndex is a position in this vector, not a RankIndex: with ranks 5, 1
    // and 3 sorted to 1, 3, 5, position 1 is the rank with RankIndex 3. The stable sort keeps
    // equal indices in their authored order.
    std::stable_sort(_rankData.begin(), _rankData.end(), [](const RankData& a, const RankData& b) {
        return a.LevelConfig.RankIndex < b.LevelConfig.RankIndex;
    });
    Engine::Log::Info("[PlayerRankService] Remote level settings applied ({0} given)", config.LevelConfigs.size());
}

void PlayerRankService::FitStoredStateToLadder() {
    // MaxRang is -1 for an empty ladder, and std::clamp must not get an upper bound below its
    // lower one.
    if (_rankData.empty()) return;
    PlayerRankStorage& stored = *_storage.GetValue();
    // With 5 ranks a stored 7 becomes 4 and a stored -2 becomes 0.
    const std::int32_t index = std::clamp(stored.CurrentRankIndex, 0, MaxRang());
    if (index != stored.CurrentRankIndex)
        Engine::Log::Warning(
            "[PlayerRankService] The stored rank {0} lies outside the ladder of {1} ranks; read as {2}",
            stored.CurrentRankIndex, _rankData.size(), index);
    stored.CurrentRankIndex = index;
    if (stored.SetsCollectedForCurrentRank < 0 || stored.TotalSets < 0) {
        Engine::Log::Warning("[PlayerRankService] The stored set counts {0} and {1} are negative; read as 0",
                             stored.SetsCollectedForCurrentRank, stored.TotalSets);
        stored.SetsCollectedForCurrentRank = std::max(stored.SetsCollectedForCurrentRank, 0);
        stored.TotalSets = std::max(stored.TotalSets, 0);
    }
}

const RankData& PlayerRankService::CurrentRankData() const {
    static const RankData none;
    if (_rankData.empty()) return none;
    return _rankData[static_cast<std::size_t>(std::clamp(_storage.GetValue()->CurrentRankIndex, 0, MaxRang()))];
}

std::int32_t PlayerRankService::CurrentRankIndex() const {
    return _rankData.empty() ? 0 : std::clamp(_storage.GetValue()->CurrentRankIndex, 0, MaxRang());
}

void PlayerRankService::AddCompletedSet() {
    if (!_isEnabled) return;
    PlayerRankStorage& stored = *_storage.GetValue();
    // Caps the count at the requirement. On the last rank, where no promotion resets it, it stays
    // there while TotalSets goes on growing.
    stored.SetsCollectedForCurrentRank = std::clamp(SaturatingIncrement(stored.SetsCollectedForCurrentRank), 0,
                                                    CurrentRankData().LevelConfig.SetsRequired);
    stored.TotalSets = SaturatingIncrement(stored.TotalSets);
    _storage.Save();
    UpdateDataUI(true);
}

// Promotes by one rank at most per call, then rebuilds the snapshot. The flag only chooses the
// state reported: with false, a due promotion is still saved and sent to analytics. With 3 sets
// required, the third set gives 3 >= 3, so the count returns to 0 and the index rises by 1, unless
// this is the last rank.
void PlayerRankService::UpdateDataUI(bool isNeedUpdateUI) {
    if (_rankData.empty()) {
        _dataUI = PlayerRankDataUI{PlayerRankStateUI::Default, _storage.GetValue(), {}, {}};
        return;
    }
    PlayerRankStorage& stored = *_storage.GetValue();
    // A copy taken before the index moves, so the snapshot can carry both the rank left and the
    // rank reached; without a promotion the two are the same.
    const RankData before = CurrentRankData();
    PlayerRankStateUI state = PlayerRankStateUI::ProgressOnly;
    if (stored.SetsCollectedForCurrentRank >= before.LevelConfig.SetsRequired && stored.CurrentRankIndex != MaxRang()) {
        stored.SetsCollectedForCurrentRank = 0;
        stored.CurrentRankIndex = std::clamp(stored.CurrentRankIndex + 1, 0, MaxRang());
        _storage.Save();
        const RankData& now = CurrentRankData();
        Engine::Log::Info("[PlayerRankService] Rank up: {0} (rank {1} of {2})", now.localizationRankNameKey,
                          stored.CurrentRankIndex + 1, _rankData.size());
        if (_analytics) _analytics->SendCustomData("Rank_Level_Up", {{"Rank_id", now.localizationRankNameKey}});
        state = PlayerRankStateUI::RankUp;
    }
    _dataUI = PlayerRankDataUI{isNeedUpdateUI ? state : PlayerRankStateUI::Default, _storage.GetValue(), before,
                               CurrentRankData()};
}

// Puts the present rank on both sides with the Default state, so a step or rank-up already taken
// is not played again.
void PlayerRankService::ResetDataUI() {
    _dataUI = PlayerRankDataUI{PlayerRankStateUI::Default, _storage.GetValue(), CurrentRankData(), CurrentRankData()};
}

}  // namespace Kestrum::Features::PlayerRank
