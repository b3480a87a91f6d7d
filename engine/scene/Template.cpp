/*
 * Builds a template's object tree on first use and copies it from then on.
 */
#include "engine/scene/Template.h"

#include "engine/scene/World.h"

namespace Kestrum::Engine {

Template::~Template() = default;

GameObject& Template::Root() const {
    if (!_root) {
        _root = GameObject::CreateDetached(_name);
        if (_build) _build(*_root);
    }
    return *_root;
}

GameObject* Instantiate(const Template& source, Transform* parent) {
    GameObject* copy = Instantiate(source.Root(), parent, false);
    // Gives the copy the template's name, even if the builder renamed the root.
    if (copy) copy->SetName(source.name());
    return copy;
}

}  // namespace Kestrum::Engine
