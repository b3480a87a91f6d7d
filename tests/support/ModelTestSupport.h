#pragma once
// Builds model instances from model file text for tests.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "game/bricks/GameBrick.h"
#include "game/model/GameModel.h"
#include "game/model/ModelTemplateLoader.h"

namespace Kestrum::Tests {

/// A parsed model file's template and one instance of it in the active scene.
struct ModelInstance {
    std::shared_ptr<Engine::Template> source;
    ApplicationState::GameState::Model::GameModel* model = nullptr;

    /// Building brick with that model id (null when none).
    ApplicationState::GameState::Bricks::GameBrick* Brick(int id) const {
        for (auto* b : model->GetBuildingBricks())
            if (b->ModelID() == id) return b;
        return nullptr;
    }
    /// The object at a path below the model root ("Base/P1").
    Engine::GameObject* Find(const std::string& path) const {
        auto* t = model->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    /// Ids of the installed building bricks in build order.
    std::vector<int> InstalledIds() const {
        std::vector<int> ids;
        for (auto* b : model->GetBuildingBricks())
            if (b->Installed()) ids.push_back(b->ModelID());
        return ids;
    }
};

inline std::shared_ptr<Engine::Template> TemplateFromText(const std::string& text) {
    std::vector<ApplicationState::GameState::Model::ModelFileProblem> problems;
    auto description = ApplicationState::GameState::Model::ModelTemplateLoader::Parse(text, problems);
    for (auto& p : problems) ADD_FAILURE() << p.ToString("test model");
    if (!description) return nullptr;
    return ApplicationState::GameState::Model::ModelTemplateLoader::MakeTemplate("TestModel", std::move(*description));
}

inline ModelInstance InstantiateModel(const std::string& text, Engine::Transform* parent = nullptr) {
    ModelInstance instance;
    instance.source = TemplateFromText(text);
    if (!instance.source) return instance;
    instance.model = Engine::InstantiateAs<ApplicationState::GameState::Model::GameModel>(*instance.source, parent);
    return instance;
}

/// A brick entry for a model file.
inline std::string BrickJson(const std::string& shape, const std::string& color, const std::string& extra = "") {
    return R"({"shape": ")" + shape + R"(", "color": ")" + color + "\"" + (extra.empty() ? "" : ", " + extra) + "}";
}

}  // namespace Kestrum::Tests
