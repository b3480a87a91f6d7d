#pragma once
// A loaded scene: the root objects it owns, in order.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

class Scene {
public:
    explicit Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }

    /// Creates an object at the root of this scene.
    GameObject* CreateGameObject(std::string name, bool active = true);
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<Transform*>& rootTransforms() const { return _rootTransforms; }
    /// Every component of type T in the scene (active objects only unless asked).
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : _roots)
            for (auto* c : root->template GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
        return out;
    }
    /// Root object by name, or a path "Root/Child".
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class DestroyQueue;
    friend class SceneRegistry;

    void AdoptRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);

    std::string _name;
    int _handle;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Transform*> _rootTransforms;
};

}  // namespace Kestrum::Engine
