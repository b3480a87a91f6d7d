#pragma once
// Small operations on axis-aligned boxes.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Geometry.h"

namespace Kestrum::Toolkit {

class BoundsExtension {
public:
    /// Makes `a` the smallest box that holds both and answers it.
    static Engine::Bounds& GrowBounds(Engine::Bounds& a, const Engine::Bounds& b);
    /// The eight corners: x changes fastest, then y, then z, each from the minimum to the maximum.
    static std::array<glm::vec3, 8> GetCorners(const Engine::Bounds& bounds);
};

}  // namespace Kestrum::Toolkit
