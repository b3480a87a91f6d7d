#pragma once
// A named object in a scene: a transform, components and children, with an active flag.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Kestrum::Engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    /// Creates an object at the root of the active scene (or of `parent`'s scene, under it).
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool active = true);
    /// Creates an object outside every scene (the root of a template); it is never active.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    /// Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    /// True once Destroy was called (the object still exists until the end of the frame).
    bool IsDestroyPending() const { return _destroyPending; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        if constexpr (std::is_copy_constructible_v<T>) SetCloner(*raw, &CloneAs<T>);
        AttachComponent(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(*c)) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents<T>(out);
        return out;
    }
    /// GetComponents into `out` (appended), without a list of its own.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(*c)) out.push_back(t);
    }
    /// Depth first, this object first; inactive objects only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// GetComponentsInChildren into `out` (cleared first), reusing its memory.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->_transform.parent() ? &o->_transform.parent()->gameObject() : nullptr)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Engine internals used by Transform, Scene and World.
    void Reparent(GameObject* newParent, bool worldPositionStays);
    void MoveToSiblingIndex(int index);
    const std::vector<Transform*>& SceneRootTransforms() const;
    const std::vector<std::unique_ptr<GameObject>>& ownedChildren() const { return _children; }

private:
    friend class Scene;
    friend class ComponentLifecycle;
    friend class DestroyQueue;
    friend class ObjectCloner;
    friend class SceneRegistry;
    friend class Component;

    explicit GameObject(std::string name);

    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& original) {
        return std::make_unique<T>(static_cast<const T&>(original));
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        AppendComponents<T>(out);
        for (auto& child : _children) child->template CollectInChildren<T>(out, includeInactive);
    }
    static void SetCloner(Component& c, std::unique_ptr<Component> (*cloner)(const Component&));
    static bool IsComponentDestroyed(const Component& c);
    void AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* scene);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;
    Transform _transform{*this};
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

}  // namespace Kestrum::Engine
