#include "engine/scene/World.h"

namespace Kestrum::Engine {

World::World()
    : SceneLoadedEvent(_scenes.SceneLoadedEvent),
      ActiveSceneChangedEvent(_scenes.ActiveSceneChangedEvent),
      SceneUnloadedEvent(_scenes.SceneUnloadedEvent) {
    _instance = this;
}

World::~World() {
    // Tear everything down with callbacks while the world is still reachable; the objects kept
    // across scene loads go last, since the scenes' objects may still call them while they go.
    _scenes.UnloadAll();
    _routines.Clear();
    _scenes.Clear();
    if (_instance == this) _instance = nullptr;
}

void Destroy(GameObject* object) {
    if (World::Instance()) World::Instance()->Destroy(object);
}
void Destroy(Component* component) {
    if (World::Instance()) World::Instance()->Destroy(component);
}
void DontDestroyOnLoad(GameObject& object) {
    if (World::Instance()) World::Instance()->DontDestroyOnLoad(object);
}
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return World::Instance() ? World::Instance()->Instantiate(original, parent, worldPositionStays) : nullptr;
}

}  // namespace Kestrum::Engine
