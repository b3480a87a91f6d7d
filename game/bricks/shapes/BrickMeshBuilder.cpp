/*
 * Turns flat and round surfaces into vertices and indices appended to the mesh the builder refers
 * to. Faces and bands create their vertices through AddVertex, which also sets the print
 * coordinates, and join them through AddTriangle, which settles the winding. Neighbouring surfaces
 * share no vertices, so edges between them stay hard. A print must be set before the vertices it
 * covers, and EndSubMesh called after each slot's last triangle.
 */
#include "game/bricks/shapes/BrickMeshBuilder.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Kestrum::ApplicationState::GameState::Bricks::Shapes {

namespace {

glm::vec2 Direction(float degrees) {
    float r = glm::radians(degrees);
    return {std::cos(r), std::sin(r)};
}

}  // namespace

glm::vec2 BrickMeshBuilder::UvFor(const glm::vec3& position) const {
    if (!_print) return {0.0f, 0.0f};
    glm::vec3 d = position - _print->origin;
    // With uAxis = (1, 0, 0) and origin x = -0.5, a vertex at x = 0.5 gets u = 1; nothing is
    // clamped.
    return _print->offset + glm::vec2(glm::dot(d, _print->uAxis), glm::dot(d, _print->vAxis));
}

std::uint32_t BrickMeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal) {
    // Taken before the push, the size is the new vertex's index; the three arrays must grow
    // together.
    auto index = static_cast<std::uint32_t>(_mesh.positions.size());
    _mesh.positions.push_back(position);
    // Callers may pass any length but zero, which has no direction.
    _mesh.normals.push_back(glm::normalize(normal));
    _mesh.uvs.push_back(UvFor(position));
    return index;
}

void BrickMeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& p = _mesh.positions;
    const auto& n = _mesh.normals;
    glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    // The summed normals decide the side, so callers may list corners either way round, but the
    // normals must be right.
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
    _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
}

void BrickMeshBuilder::AddPolygon(std::span<const glm::vec3> corners, const glm::vec3& normal) {
    std::uint32_t first = 0;
    std::uint32_t previous = 0;
    int i = 0;
    for (const auto& corner : corners) {
        std::uint32_t index = AddVertex(corner, normal);
        if (i == 0) first = index;
        // A fan around the first corner: four corners give (0, 1, 2) and (0, 2, 3); fewer than
        // three give no triangle.
        if (i >= 2) AddTriangle(first, previous, index);
        previous = index;
        ++i;
    }
}

template <class PairAt>
void BrickMeshBuilder::AddBand(int segments, PairAt pairAt) {
    std::uint32_t previousA = 0;
    std::uint32_t previousB = 0;
    // Runs to `segments` inclusive, so a full circle repeats its first pair at the end: 16
    // segments take 34 vertices and 32 triangles.
    for (int i = 0; i <= segments; ++i) {
        const auto [a, b] = pairAt(i);
        if (i > 0) {
            AddTriangle(previousA, a, b);
            AddTriangle(previousA, b, previousB);
        }
        previousA = a;
        previousB = b;
    }
}

void BrickMeshBuilder::AddRoundSide(const glm::vec2& center, float radiusBottom, float radiusTop, float yBottom,
                                    float yTop, int segments, bool inward, float angle0, float angle1,
                                    const HeightField* topHeight) {
    // A frustum's normal leans up by (rb - rt) / height; a cylinder's is horizontal.
    float slope = (radiusBottom - radiusTop) / (yTop - yBottom);
    // Flips the lean along with the direction, so a hole's normal is the exact opposite of the
    // outer one.
    float sign = inward ? -1.0f : 1.0f;
    AddBand(segments, [&](int i) {
        glm::vec2 dir = Direction(angle0 + (angle1 - angle0) * static_cast<float>(i) / static_cast<float>(segments));
        glm::vec3 normal = sign * glm::vec3(dir.x, slope, dir.y);
        glm::vec2 bottom = center + dir * radiusBottom;
        glm::vec2 top = center + dir * radiusTop;
        // Only the vertex moves; the normal's slope still comes from yTop, which must differ from
        // yBottom.
        float topY = topHeight ? (*topHeight)(top.x, top.y) : yTop;
        std::uint32_t b = AddVertex({bottom.x, yBottom, bottom.y}, normal);
        std::uint32_t t = AddVertex({top.x, topY, top.y}, normal);
        return std::pair{b, t};
    });
}

void BrickMeshBuilder::AddDisc(const glm::vec2& center, float radius, float y, int segments, bool facingUp) {
    glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    std::uint32_t first = 0;
    std::uint32_t previous = 0;
    // Stops before 360 degrees, as the fan closes itself: 24 segments give 22 triangles.
    for (int i = 0; i < segments; ++i) {
        glm::vec2 p = center + Direction(360.0f * static_cast<float>(i) / static_cast<float>(segments)) * radius;
        std::uint32_t index = AddVertex({p.x, y, p.y}, normal);
        if (i == 0) first = index;
        if (i >= 2) AddTriangle(first, previous, index);
        previous = index;
    }
}

void BrickMeshBuilder::AddAnnulus(const glm::vec2& center, float outerRadius, float innerRadius, float y, int segments,
                                  bool facingUp) {
    glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    AddBand(segments, [&](int i) {
        glm::vec2 dir = Direction(360.0f * static_cast<float>(i) / static_cast<float>(segments));
        glm::vec2 o = center + dir * outerRadius;
        glm::vec2 n = center + dir * innerRadius;
        std::uint32_t outer = AddVertex({o.x, y, o.y}, normal);
        std::uint32_t inner = AddVertex({n.x, y, n.y}, normal);
        return std::pair{outer, inner};
    });
}

void BrickMeshBuilder::EndSubMesh() {
    auto end = static_cast<std::uint32_t>(_mesh.indices.size());
    // Ranges follow on: ends at 36 and 60 indices record {0, 36} and {36, 24}.
    _mesh.subMeshes.push_back({_subMeshStart, end - _subMeshStart});
    _subMeshStart = end;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks::Shapes
