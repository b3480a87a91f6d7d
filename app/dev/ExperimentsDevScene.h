#pragma once
// The experiments' debug canvas (--scene experiments): the keys with the values recorded on this
// device, editable.
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::Dev {

void BuildExperimentsDevScene(Engine::Scene& scene);

}  // namespace Kestrum::Dev
