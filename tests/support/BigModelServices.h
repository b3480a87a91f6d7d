#pragma once
// The services a game needs (GameServices.h) with the 800-brick model of BigModel.h selected and
// half built: for benchmarks of the game's frame. Needs a running engine.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Format.h"
#include "game/model/ModelTemplateLoader.h"
#include "support/BigModel.h"
#include "support/GameServices.h"

namespace Kestrum::Tests {

class BigModelServices : private GameServices {
public:
    explicit BigModelServices(int modelId) {
        using namespace Infrastructure;
        MakeStorage();
        storage->SetInt("tutorial_completed", 1);
        MakeItems();
        Services::ServicesProvider::RegisterService<Links::IRemoteConfigLink>(std::make_shared<Catalogue>(modelId));
        MakeModels();

        namespace Model = ApplicationState::GameState::Model;
        auto config = std::make_unique<Assets::ModelAssetsConfig>();
        config->id = modelId;
        std::vector<Model::ModelFileProblem> problems;
        config->SetGameModelTemplate(
            Model::ModelTemplateLoader::MakeTemplate("Big tower", *Model::ModelTemplateLoader::Parse(BigModelText(), problems)));
        assets->AddModelAssetsConfig(std::move(config));
        models->SetModelSelected(modelId);
        std::vector<int> half(400);
        for (int i = 0; i < 400; ++i) half[static_cast<std::size_t>(i)] = i;
        models->SetModelProgress(modelId, half);
    }
    ~BigModelServices() { ReleaseServices(); }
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

};

}  // namespace Kestrum::Tests
