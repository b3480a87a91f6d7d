/*
 * Keeps the shared list of enabled lights in step with each light's state; when the front light
 * leaves, main() moves to the next one enabled.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace Kestrum::Engine {

// _registered stays false in the copy, which joins the list only through its own OnEnable.
Light::Light(const Light& other)
    : Component(other),
      _color(other._color),
      _intensity(other._intensity),
      _shadows(other._shadows),
      _shadowStrength(other._shadowStrength),
      _shadowNormalBias(other._shadowNormalBias),
      _shadowSoftness(other._shadowSoftness) {}

Light::~Light() { Unregister(); }

void Light::OnEnable() {
    if (_registered) return;
    _enabled.push_back(this);
    _registered = true;
}

void Light::OnDisable() { Unregister(); }

void Light::Unregister() {
    if (!_registered) return;
    std::erase(_enabled, this);
    _registered = false;
}

}  // namespace Kestrum::Engine
