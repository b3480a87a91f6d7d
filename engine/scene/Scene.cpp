/*
 * Owns a scene's root objects and keeps them in sibling order. _roots holds the ownership and
 * _rootTransforms mirrors it index by index, so AdoptRoot and ReleaseRoot change both lists
 * together.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Kestrum::Engine {

GameObject* Scene::CreateGameObject(std::string name, bool active) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    object->_activeSelf = active;
    GameObject* raw = object.get();
    AdoptRoot(std::move(object));
    // Runs after adoption, so the object already belongs to its scene when its active state is
    // worked out.
    raw->UpdateActiveInHierarchy(true);
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        // A miss below one root goes on to the next of the same name: with two roots "A", "A/B"
        // can be found under the second.
        if (auto* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object, int index) {
    object->SetSceneRecursive(this);
    object->_transform._parent = nullptr;
    Transform* t = &object->_transform;
    // The default -1 and any index past the end append.
    if (index < 0 || index >= static_cast<int>(_roots.size())) {
        _roots.push_back(std::move(object));
        _rootTransforms.push_back(t);
    } else {
        _roots.insert(_roots.begin() + index, std::move(object));
        _rootTransforms.insert(_rootTransforms.begin() + index, t);
    }
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [object](auto& r) { return r.get() == object; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    std::erase(_rootTransforms, &owned->_transform);
    return owned;
}

}  // namespace Kestrum::Engine
