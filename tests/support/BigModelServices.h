#pragma once
// The services a game needs (GameServices.h) with the 800-brick model of BigModel.h (or a shipped
// catalogue model) selected and half built: for benchmarks of the game's frame. Needs a running
// engine.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Format.h"
#include "engine/resources/Resources.h"
#include "game/model/ModelTemplateLoader.h"
#include "support/BigModel.h"
#include "support/GameServices.h"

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

class BigModelServices : private GameServices {
public:
    /// `shipped`: `modelId` is a catalogue model with its own file; otherwise the big tower.
    explicit BigModelServices(int modelId, bool shipped = false) {
        using namespace Infrastructure;
        MakeStorage();
        storage->SetInt("tutorial_completed", 1);
        MakeItems();
        if (!shipped)
            Services::ServicesProvider::RegisterService<Links::IRemoteConfigLink>(std::make_shared<Catalogue>(modelId));
        MakeModels();

        if (shipped) {
            models->SetModelSelected(modelId);
            const auto* component = models->GetSelectedModelComponent();
            std::vector<int> half;
            for (int i = 0; component && i < component->Data.bricksCount / 2; ++i) half.push_back(i);
            models->SetModelProgress(modelId, half);
            return;
        }
        namespace Model = ApplicationState::GameState::Model;
        auto config = std::make_unique<Assets::ModelAssetsConfig>();
        config->id = modelId;
        std::vector<Model::ModelFileProblem> problems;
        config->SetGameModelTemplate(Model::ModelTemplateLoader::MakeTemplate(
            "Big tower", *Model::ModelTemplateLoader::Parse(BigModelText(), problems)));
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
