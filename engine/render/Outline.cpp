/*
 * Lists the outline while it is enabled, and caches the renderer on its object, looking again
 * whenever the cached one is null.
 */
#include "engine/render/Outline.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

Outline::~Outline() { RemoveFromEnabled(); }

MeshRenderer* Outline::renderer() const {
    if (!_renderer) _renderer = gameObject().GetComponent<MeshRenderer>();
    return _renderer.Get();
}

void Outline::OnEnable() { AddToEnabled(); }

void Outline::OnDisable() { RemoveFromEnabled(); }

}  // namespace Kestrum::Engine
