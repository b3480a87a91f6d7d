#pragma once
// The services a game needs, made as the start sequence makes them, with the 800-brick model of
// BigModel.h (or a shipped catalogue model) selected and half built: for benchmarks of the game's
// frame. Needs a running engine.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/assets/AssetsCoreService.h"
#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Format.h"
#include "engine/resources/Resources.h"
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

/// The id of the shipped catalogue model with the most bricks (0 when there is no catalogue).
inline int LargestShippedModel() {
    auto config = Engine::Resources::LoadJson("LocalConfigs/ModelsLocalConfig");
    int best = 0, most = -1;
    if (config && config->contains("ModelsConfigs"))
        for (const auto& entry : (*config)["ModelsConfigs"])
            if (entry.value("bricksCount", 0) > most) {
                most = entry.value("bricksCount", 0);
                best = entry.value("id", 0);
            }
    return best;
}

class BigModelServices {
public:
    /// `shipped`: `modelId` is a catalogue model with its own file; otherwise the big tower.
    explicit BigModelServices(int modelId, bool shipped = false) {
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
        if (!shipped) ServicesProvider::RegisterService<Links::IRemoteConfigLink>(std::make_shared<Catalogue>(modelId));
        _models = std::make_shared<Meta::Models::ModelsService>(*_items, *_factory, *_storage, *_plain);
        ServicesProvider::RegisterService<Meta::Models::IModelsService>(_models);
        _assets = std::make_shared<Assets::AssetsCoreService>(
            std::make_shared<ApplicationState::GameState::Model::ModelFileTemplateReader>());
        ServicesProvider::RegisterService<Assets::IAssetsCoreService>(_assets);

        namespace Model = ApplicationState::GameState::Model;
        if (shipped) {
            _models->SetModelSelected(modelId);
            const auto* component = _models->GetSelectedModelComponent();
            std::vector<int> half;
            for (int i = 0; component && i < component->Data.bricksCount / 2; ++i) half.push_back(i);
            _models->SetModelProgress(modelId, half);
            return;
        }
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
