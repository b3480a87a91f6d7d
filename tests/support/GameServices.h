#pragma once
// The services the building game needs, made and registered as the start sequence makes them:
// storage, converters, items, cost types, tutorial, models and assets. Test fixtures and
// benchmarks share this one set-up; it needs a running engine.
#include <memory>

#include "application/assets/AssetsCoreService.h"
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

namespace Kestrum::Tests {

class GameServices {
public:
    /// The encrypted store and the two JSON converters.
    void MakeStorage() {
        using namespace Infrastructure;
        Items::ParametersConverterCache::Instance().Initialize();
        storage = std::make_shared<Storage::DataStorageService>();
        Services::ServicesProvider::RegisterService<Storage::IDataStorageService>(storage);
        plainConverter = std::make_shared<Serialization::JsonAdapter>();
        typeNameConverter =
            std::make_shared<Serialization::JsonAdapter>(Serialization::JsonAdapter::TypeNameSettings());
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

    /// The models service (and, once, the assets service with the game's model file reader).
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

    /// Lets go of the tutorial instance, the models and the assets (before the engine goes).
    void ReleaseServices() {
        Features::Tutorial::TutorialService::SetInstance(nullptr);
        models.reset();
        assets.reset();
    }

    std::shared_ptr<Infrastructure::Storage::DataStorageService> storage;
    std::shared_ptr<Infrastructure::Serialization::JsonAdapter> plainConverter;
    std::shared_ptr<Infrastructure::Serialization::JsonAdapter> typeNameConverter;
    std::shared_ptr<Infrastructure::Items::ItemsManager> items;
    std::shared_ptr<Infrastructure::ItemEntities::ItemEntityFactory> entityFactory;
    std::unique_ptr<Features::Tutorial::TutorialService> tutorial;
    std::shared_ptr<Meta::Models::ModelsService> models;
    std::shared_ptr<Infrastructure::Assets::AssetsCoreService> assets;
};

}  // namespace Kestrum::Tests
