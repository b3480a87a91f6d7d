/*
 * Prepares a player who has just earned a rank, then builds the ordinary completion scene on top.
 * The order matters: the stored rank is written first, the rank service is created over that
 * storage and registered, and one set is completed before the scene is built.
 */
#include "app/dev/RankUpDevScene.h"

#include <memory>

#include "app/dev/CompletionDevScene.h"
#include "application/services/ServicesProvider.h"
#include "engine/resources/Resources.h"
#include "meta/rank/PlayerRankAssetsConfig.h"
#include "meta/rank/PlayerRankService.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"

namespace Kestrum::Dev {

using namespace Kestrum::Features::PlayerRank;
using Infrastructure::Services::ServicesProvider;

void BuildRankUpDevScene(Engine::Scene& scene) {
    // The rank service is given the converter by dereference and stays registered after this
    // function returns, so the static pointer keeps the converter alive.
    static std::shared_ptr<Infrastructure::Serialization::JsonAdapter> converter;
    converter = std::make_shared<Infrastructure::Serialization::JsonAdapter>();
    auto storage = std::make_shared<Infrastructure::Storage::DataStorageService>();
    ServicesProvider::RegisterService<Infrastructure::Storage::IDataStorageService>(storage);
    std::vector<RankData> ladder;
    if (auto asset = Engine::Resources::LoadJson("AssetsConfig/PlayerRankAssetsConfig"))
        ladder = PlayerRankAssetsConfig::Read(*asset);
    // One set short of the fifth rank: the completion below celebrates it.
    constexpr int Before = 3;
    // With a missing config or fewer than four ranks, the stored rank is left untouched.
    if (ladder.size() > Before) {
        // Index 3 is the fourth rank. If it required 5 sets, 4 would be stored, and the set added
        // below would be the fifth.
        const int required = ladder[Before].LevelConfig.SetsRequired;
        storage->SetString(
            PlayerRankService::PlayerRangStorageKey,
            nlohmann::json{
                {"CurrentRankIndex", Before}, {"SetsCollectedForCurrentRank", required - 1}, {"TotalSets", 9}}
                .dump());
    }
    auto rank = std::make_shared<PlayerRankService>(*converter, *storage, ladder, nullptr, nullptr);
    ServicesProvider::RegisterService<IPlayerRankService>(rank);
    rank->AddCompletedSet();
    BuildCompletionDevScene(scene, false);
}

}  // namespace Kestrum::Dev
