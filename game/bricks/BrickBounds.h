#pragma once
// Axis-aligned boxes for brick and part bounds (centre and half-size, as the engine's renderer
// bounds are given).
#include <algorithm>

#include <glm/glm.hpp>

namespace Kestrum::ApplicationState::GameState {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    /// Centre and full size.
    Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        Bounds b;
        b.center = (min + max) * 0.5f;
        b.extents = (max - min) * 0.5f;
        return b;
    }
    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    void Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    /// The axis-aligned box around this box after `matrix`.
    Bounds Transformed(const glm::mat4& matrix) const {
        glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1.0f));
        glm::vec3 e(0.0f);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) e[row] += std::abs(matrix[col][row]) * extents[col];
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }
};

}  // namespace Kestrum::ApplicationState::GameState
