#include "app/dev/ExperimentsDevScene.h"

#include "engine/scene/GameObject.h"
#include "services/experiments/ExperimentsCanvas.h"
#include "services/experiments/ExperimentsConfig.h"

namespace Kestrum::Dev {

void BuildExperimentsDevScene(Engine::Scene&) {
    // This run's values, as the experiments' controller fixes them at start.
    auto* experiments = Engine::GameObject::Create("Experiments");
    experiments->AddComponent<Meta::Experiments::ExperimentsConfig>()->SetDefaultConfig();
    Engine::GameObject::Create("ExperimentsCanvas")->AddComponent<Meta::Experiments::ExperimentsCanvas>();
}

}  // namespace Kestrum::Dev
