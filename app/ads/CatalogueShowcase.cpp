/*
 * Turns a catalogue entry into a finished, motionless model under the given parent. The pick
 * selects an entity, the entity's id leads to its assets config, and the config supplies the
 * template to instantiate. The instance is then completed and taken out of the physics. Where a
 * step yields nothing the result is nullptr, and no half-made instance stays in the scene.
 */
#include "app/ads/CatalogueShowcase.h"

#include "application/assets/IAssetsCoreService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/bricks/GameBrick.h"
#include "game/model/GameModel.h"
#include "meta/models/IModelsService.h"
#include "meta/models/ModelAssetsConfig.h"
#include "meta/models/ModelParametersComponent.h"

namespace Kestrum::App::Ads {

Engine::GameObject* CatalogueShowcase::CreateShowcase(Engine::Transform& parent, std::uint32_t pick,
                                                      std::string& title) {
    const auto& models = _models.AllModelsItemEntitiesList();
    if (models.empty()) return nullptr;
    // The first model is the tutorial's: the ads start with the second one.
    const auto& entity = models[(pick + 1) % models.size()];
    const auto* assets = _assets.GetModelAssetsConfigById(entity.Id);
    auto source = assets ? assets->GameModelTemplate() : nullptr;
    if (!source) return nullptr;
    Engine::GameObject* instance = Engine::Instantiate(*source, &parent);
    auto* model = instance->GetComponent<ApplicationState::GameState::Model::GameModel>();
    if (!model) {
        Engine::Destroy(instance);
        return nullptr;
    }
    // Handing over the id of every building brick as progress is what makes the model appear
    // complete.
    std::vector<int> all;
    for (auto* brick : model->GetBuildingBricks()) all.push_back(brick->ModelID());
    model->RestoreProgress(all);
    // A picture only: nothing of it takes part in the physics.
    for (auto* body : instance->GetComponentsInChildren<Engine::Rigidbody>(true)) Engine::Destroy(body);
    for (auto* collider : instance->GetComponentsInChildren<Engine::Collider>(true)) collider->SetEnabled(false);
    // Without this component the caller's title stays as it was.
    if (auto* parameters = entity.GetComponent<Meta::Models::ModelParametersComponent>()) title = parameters->Data.name;
    return instance;
}

}  // namespace Kestrum::App::Ads
