#pragma once
// The services a game needs, made as the start sequence makes them, with the 800-brick model of
// BigModel.h selected and half built: for benchmarks of the game's frame. Needs a running engine.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/assets/AssetsCoreService.h"
#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Format.h"
#include "game/model/ModelFileTemplateReader.h"
#include "game/model/ModelTemplateLoader.h"
#include "game/tutorial/TutorialService.h"
#include "meta/models/ModelsService.h"
#include "persistence/itemconfigs/CostTypeMappingScriptable.h"
#include "persistence/itementities/ItemEntityFactory.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/items/ParametersConverterCache.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"
#include "support/BigModel.h"

namespace Kestrum::Tests {

class BigModelServices {
public:
    explicit BigModelServices(int modelId) {
        using namespace Infrastructure;
        using Services::ServicesProvider;
        Items::ParametersConverterCache::Instance().Initialize();
        _storage = std::make_shared<Storage::DataStorageService>();
        ServicesProvider::RegisterService<Storage::IDataStorageService>(_storage);
        _storage->SetInt("tutorial_completed", 1);
        _tutorial = std::make_unique<Features::Tutorial::TutorialService>(*_storage);
        Features::Tutorial::TutorialService::SetInstance(_tutorial.get());
        _plain = std::make_shared<Serialization::JsonAdapter>();
        _typeNames = std::make_shared<Serialization::JsonAdapter>(Serialization::JsonAdapter::TypeNameSettings());
        _items = std::make_shared<Items::ItemsManager>(*_storage, *_typeNames);
        _factory = std::make_shared<ItemEntities::ItemEntityFactory>();
        ServicesProvider::RegisterService<Items::IItemsManager>(_items);
        ServicesProvider::RegisterService<ItemConfigs::ICostTypeManager>(
            std::shared_ptr<ItemConfigs::CostTypeMappingScriptable>(ItemConfigs::CostTypeMappingScriptable::Load()));
        ServicesProvider::RegisterService<Links::IRemoteConfigLink>(std::make_shared<Catalogue>(modelId));
        _models = std::make_shared<Meta::Models::ModelsService>(*_items, *_factory, *_storage, *_plain);
        ServicesProvider::RegisterService<Meta::Models::IModelsService>(_models);
        _assets = std::make_shared<Assets::AssetsCoreService>(
            std::make_shared<ApplicationState::GameState::Model::ModelFileTemplateReader>());
        ServicesProvider::RegisterService<Assets::IAssetsCoreService>(_assets);

        namespace Model = ApplicationState::GameState::Model;
        auto config = std::make_unique<Assets::ModelAssetsConfig>();
        config->id = modelId;
        std::vector<Model::ModelFileProblem> problems;
        config->SetGameModelTemplate(
            Model::ModelTemplateLoader::MakeTemplate("Big tower", *Model::ModelTemplateLoader::Parse(BigModelText(), problems)));
        _assets->AddModelAssetsConfig(std::move(config));
        _models->SetModelSelected(modelId);
        std::vector<int> half(400);
        for (int i = 0; i < 400; ++i) half[static_cast<std::size_t>(i)] = i;
        _models->SetModelProgress(modelId, half);
    }
    ~BigModelServices() { Features::Tutorial::TutorialService::SetInstance(nullptr); }
    BigModelServices(const BigModelServices&) = delete;
    BigModelServices& operator=(const BigModelServices&) = delete;

private:
    /// A catalogue of the one big model, as the remote configuration would send it.
    class Catalogue : public Infrastructure::Links::IRemoteConfigLink {
    public:
        explicit Catalogue(int modelId) : _modelId(modelId) {}
        std::optional<std::string> GetString(const std::string& key) override {
            if (key != "models_config_v1") return std::nullopt;
            return Engine::Format(
                R"({{"ModelsConfigs": [{{"id": {0}, "name": "Big tower", "order": 0, "unlockType": "BuyForCurrency",
                    "rewardForBuild": 100, "bricksCount": 800, "bricksSpawnSequence": [50]}}]}})",
                _modelId);
        }

    private:
        int _modelId;
    };

    std::shared_ptr<Infrastructure::Storage::DataStorageService> _storage;
    std::unique_ptr<Features::Tutorial::TutorialService> _tutorial;
    std::shared_ptr<Infrastructure::Serialization::JsonAdapter> _plain;
    std::shared_ptr<Infrastructure::Serialization::JsonAdapter> _typeNames;
    std::shared_ptr<Infrastructure::Items::ItemsManager> _items;
    std::shared_ptr<Infrastructure::ItemEntities::ItemEntityFactory> _factory;
    std::shared_ptr<Meta::Models::ModelsService> _models;
    std::shared_ptr<Infrastructure::Assets::AssetsCoreService> _assets;
};

}  // namespace Kestrum::Tests
