#include "engine/render/Outline.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

Outline::~Outline() { Unregister(); }

MeshRenderer* Outline::renderer() const {
    if (!_renderer) _renderer = gameObject().GetComponent<MeshRenderer>();
    return _renderer.Get();
}

void Outline::OnEnable() {
    if (_slot >= 0) return;
    _slot = static_cast<int>(_enabled.size());
    _enabled.push_back(this);
}

void Outline::OnDisable() { Unregister(); }

void Outline::Unregister() {
    if (_slot < 0) return;
    auto index = static_cast<std::size_t>(_slot);
    if (index < _enabled.size() && _enabled[index] == this) {
        _enabled[index] = _enabled.back();
        _enabled[index]->_slot = _slot;
        _enabled.pop_back();
    }
    _slot = -1;
}

}  // namespace Kestrum::Engine
