#pragma once
// An object tree kept outside every scene, copied into scenes by Instantiate. Built once, on
// first use, by a function; its objects are never active, so their components never run.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& name() const { return _name; }
    /// The template's root object (built on first call). Change it to change later copies.
    GameObject& Root() const;

private:
    std::string _name;
    Builder _build;
    mutable std::unique_ptr<GameObject> _root;
};

/// Copies a template into the active scene, or under `parent`.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);

/// Copies a template and answers the component T of its root (null, with an error line, when missing).
template <class T>
T* InstantiateAs(const Template& source, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(source, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace Kestrum::Engine
