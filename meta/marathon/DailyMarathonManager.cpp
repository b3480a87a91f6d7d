/*
 * Builds the marathons in play by joining the configuration with stored progress, then answers
 * queries about them by id. Loading happens once, inside the constructor, so the items manager and
 * the entity factory must be registered before that. Afterwards each change reported by a marathon
 * is stored first and then announced through OnMarathonUpdated.
 */
#include "meta/marathon/DailyMarathonManager.h"

#include "application/links/Links.h"
#include "engine/core/Log.h"
#include "persistence/itementities/IItemEntityFactory.h"
#include "persistence/items/IItemsManager.h"
#include "services/config/LegacyConfigManager.h"

namespace Kestrum::Features::Marathon {

using Infrastructure::Links::FindLink;

DailyMarathonManager::DailyMarathonManager(Infrastructure::Storage::IDataStorageService& storage,
                                           const Infrastructure::Serialization::IJsonConverter& converter,
                                           ConfigSource configSource)
    : _configSource(std::move(configSource)), _storager(storage, converter) {
    if (!_configSource)
        _configSource = [] {
            auto* configs = FindLink<Config::LegacyConfigManager>();
            return configs ? configs->GetConfig<DailyMarathonConfig>(ConfigName) : nullptr;
        };
    Load();
}

std::shared_ptr<const DailyMarathonConfig> DailyMarathonManager::Config() {
    if (!_configRead) {
        // Set before the result is known, so a missing configuration is remembered too: the source
        // is asked once and the error logged once.
        _configRead = true;
        _config = _configSource();
        if (!_config) Engine::Log::Error("[DailyMarathonManager] There is no {0} configuration", ConfigName);
    }
    return _config;
}

void DailyMarathonManager::Load() {
    auto config = Config();
    if (!config) return;
    auto* items = FindLink<Infrastructure::Items::IItemsManager>();
    auto* entities = FindLink<Infrastructure::ItemEntities::IItemEntityFactory>();
    // Checked before the loop, so no new progress record is stored when the marathons can't be
    // built.
    if (!items || !entities) {
        Engine::Log::Error("[DailyMarathonManager] The items are not ready: no marathon is played");
        return;
    }
    for (const auto& [id, data] : config->_mararthonsSettings) {
        // Stored progress is kept even if the marathon is no longer active. With neither progress
        // nor the active flag, the marathon is still built, but with a null progress.
        DailyMarathonInstancePlayerData* progress = _storager.Find(id);
        // A marathon the player has not started is offered only while it is active.
        if (!progress && data.isActive) progress = &_storager.AddNew(id);
        if (auto found = _activeMarathons.find(id); found != _activeMarathons.end()) {
            found->second->Update(data, progress);
            continue;
        }
        auto marathon =
            std::make_unique<DailyMarathon>(id, data, progress, DailyMarathon::Services{*items, *entities, _storager});
        marathon->OnUpdated.Subscribe(this, [this](DailyMarathon&) {
            // Saving comes first so that listeners run after the new progress has been handed to
            // storage.
            _storager.Save();
            OnMarathonUpdated.Raise();
        });
        // Moving the pointer leaves the marathon itself in place, so its subscription stays valid.
        _activeMarathons.emplace(id, std::move(marathon));
    }
    OnMarathonUpdated.Raise();
}

DailyMarathon* DailyMarathonManager::GetMarathonById(std::int32_t id) const {
    auto found = _activeMarathons.find(id);
    return found == _activeMarathons.end() ? nullptr : found->second.get();
}

bool DailyMarathonManager::IsMarathonAvailable(std::int32_t marathonId) const {
    auto* marathon = GetMarathonById(marathonId);
    // An unknown id, a marathon without progress and a finished one all give false.
    return marathon && marathon->HasProgress() && !marathon->AllRewardsReceived();
}

bool DailyMarathonManager::HasRewardAvailable(std::int32_t marathonId) const {
    auto* marathon = GetMarathonById(marathonId);
    return marathon && marathon->IsRewardAvailable();
}

}  // namespace Kestrum::Features::Marathon
