#pragma once
// A headless engine with the services the building game needs, made as the start sequence makes
// them: storage, converters, items, cost types, tutorial, models and assets. Remote configuration
// and the seasonal event are fakes a test can fill before MakeModels().
#include <memory>
#include <optional>
#include <string>

#include "application/assets/AssetsCoreService.h"
#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "game/model/ModelFileTemplateReader.h"
#include "game/tutorial/TutorialService.h"
#include "meta/models/ModelsService.h"
#include "persistence/itemconfigs/CostTypeMappingScriptable.h"
#include "persistence/itementities/ItemEntityFactory.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/items/ParametersConverterCache.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"
#include "services/analytics/IAnalyticService.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {

class FakeRemoteConfig : public Infrastructure::Links::IRemoteConfigLink {
public:
    std::optional<std::string> modelsConfig;
    std::optional<std::string> GetString(const std::string& key) override {
        return key == "models_config_v1" ? modelsConfig : std::nullopt;
    }
};

class FakeChristmasEvent : public Infrastructure::Links::IChristmasEventLink {
public:
    bool enabled = false;
    int completedSets = 0;
    void AddCompletedSet() override { ++completedSets; }
    bool IsFeatureEnabled() override { return enabled; }
};

class RecordingAnalytics : public Meta::Analytics::IAnalyticService {
public:
    std::vector<std::pair<std::string, Meta::Analytics::AnalyticParameters>> events;
    void SendCustomData(const std::string& name, const Meta::Analytics::AnalyticParameters& p) override {
        events.emplace_back(name, p);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e.first == name ? 1 : 0;
        return n;
    }
};

class GameServicesFixture : public EngineFixture {
protected:
    void SetUp() override {
        Infrastructure::Services::ServicesProvider::ClearForTests();
        EngineFixture::SetUp();
        using namespace Infrastructure;
        Items::ParametersConverterCache::Instance().Initialize();
        storage = std::make_shared<Storage::DataStorageService>();
        Services::ServicesProvider::RegisterService<Storage::IDataStorageService>(storage);
        plainConverter = std::make_shared<Serialization::JsonAdapter>();
        typeNameConverter = std::make_shared<Serialization::JsonAdapter>(Serialization::JsonAdapter::TypeNameSettings());
        Services::ServicesProvider::RegisterService<Links::IRemoteConfigLink>(remoteConfig);
        Services::ServicesProvider::RegisterService<Links::IChristmasEventLink>(christmas);
        Services::ServicesProvider::RegisterService<Meta::Analytics::IAnalyticService>(analytics);
        MakeItems();
    }
    void TearDown() override {
        Features::Tutorial::TutorialService::SetInstance(nullptr);
        models.reset();
        assets.reset();
        EngineFixture::TearDown();
        Infrastructure::Services::ServicesProvider::ClearForTests();
    }

    /// Items, entity factory, cost types and the tutorial, from the current store.
    void MakeItems() {
        using namespace Infrastructure;
        items = std::make_shared<Items::ItemsManager>(*storage, *typeNameConverter);
        entityFactory = std::make_shared<ItemEntities::ItemEntityFactory>();
        Services::ServicesProvider::RegisterService<Items::IItemsManager>(items);
        Services::ServicesProvider::RegisterService<ItemEntities::IItemEntityFactory>(entityFactory);
        Services::ServicesProvider::RegisterService<ItemConfigs::ICostTypeManager>(
            std::shared_ptr<ItemConfigs::CostTypeMappingScriptable>(ItemConfigs::CostTypeMappingScriptable::Load()));
        tutorial = std::make_unique<Features::Tutorial::TutorialService>(*storage);
        Features::Tutorial::TutorialService::SetInstance(tutorial.get());
    }

    /// The models service (and the assets service) as the start sequence makes them.
    Meta::Models::ModelsService& MakeModels() {
        using namespace Infrastructure;
        models = std::make_shared<Meta::Models::ModelsService>(*items, *entityFactory, *storage, *plainConverter);
        Services::ServicesProvider::RegisterService<Meta::Models::IModelsService>(models);
        if (!assets) {
            assets = std::make_shared<Assets::AssetsCoreService>(
                std::make_shared<ApplicationState::GameState::Model::ModelFileTemplateReader>());
            Services::ServicesProvider::RegisterService<Assets::IAssetsCoreService>(assets);
        }
        return *models;
    }

    std::shared_ptr<Infrastructure::Storage::DataStorageService> storage;
    std::shared_ptr<Infrastructure::Serialization::JsonAdapter> plainConverter;
    std::shared_ptr<Infrastructure::Serialization::JsonAdapter> typeNameConverter;
    std::shared_ptr<Infrastructure::Items::ItemsManager> items;
    std::shared_ptr<Infrastructure::ItemEntities::ItemEntityFactory> entityFactory;
    std::unique_ptr<Features::Tutorial::TutorialService> tutorial;
    std::shared_ptr<Meta::Models::ModelsService> models;
    std::shared_ptr<Infrastructure::Assets::AssetsCoreService> assets;
    std::shared_ptr<FakeRemoteConfig> remoteConfig = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeChristmasEvent> christmas = std::make_shared<FakeChristmasEvent>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

}  // namespace Kestrum::Tests
