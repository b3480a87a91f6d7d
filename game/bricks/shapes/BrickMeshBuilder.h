#pragma once
// Appends flat faces and round surfaces to a BrickMeshData: hard edges where faces meet, shared
// (smooth) normals around cylinders and cones.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

#include "game/bricks/shapes/BrickMeshData.h"

namespace Kestrum::ApplicationState::GameState::Bricks::Shapes {

/// Planar print mapping: uv = offset + (dot(p - origin, uAxis), dot(p - origin, vAxis)); the axes
/// carry 1 / extent so that the print surface spans [0, 1] past the offset.
struct PrintProjection {
    glm::vec3 origin{0.0f};
    glm::vec3 uAxis{1.0f, 0.0f, 0.0f};
    glm::vec3 vAxis{0.0f, 1.0f, 0.0f};
    glm::vec2 offset{0.0f};
};

/// A height over the ground plane at (x, z): lets a tube end under a sloped ceiling.
using HeightField = std::function<float(float x, float z)>;

class BrickMeshBuilder {
public:
    explicit BrickMeshBuilder(BrickMeshData& mesh) : _mesh(mesh) {}

    /// Vertices added while a projection is set get print coordinates, others the blank corner.
    void SetPrint(std::optional<PrintProjection> projection) { _print = projection; }
    const std::optional<PrintProjection>& Print() const { return _print; }

    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal);
    /// Adds a triangle, turned so that its winding agrees with its vertices' normals.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// A flat convex polygon with one normal; its corners in order around it (either way round).
    void AddPolygon(std::span<const glm::vec3> corners, const glm::vec3& normal);
    void AddPolygon(std::initializer_list<glm::vec3> corners, const glm::vec3& normal) {
        AddPolygon(std::span<const glm::vec3>(corners.begin(), corners.size()), normal);
    }
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec3& normal) {
        AddPolygon({a, b, c, d}, normal);
    }

    /// The side of a vertical cylinder or cone frustum around `center` (x, z), from angle0 to
    /// angle1 degrees (0 is +x, 90 is +z), with smooth normals pointing out, or in for a hole.
    /// With `topHeight` each top vertex ends at that height instead of `yTop`.
    void AddRoundSide(const glm::vec2& center, float radiusBottom, float radiusTop, float yBottom, float yTop,
                      int segments, bool inward, float angle0 = 0.0f, float angle1 = 360.0f,
                      const HeightField* topHeight = nullptr);
    /// A flat horizontal disc.
    void AddDisc(const glm::vec2& center, float radius, float y, int segments, bool facingUp);
    /// A flat horizontal ring between two radii.
    void AddAnnulus(const glm::vec2& center, float outerRadius, float innerRadius, float y, int segments,
                    bool facingUp);

    /// Closes the current material slot range and starts the next one.
    void EndSubMesh();

private:
    glm::vec2 UvFor(const glm::vec3& position) const;
    /// A band of quads: `pairAt(i)` adds the two vertices across the band at step i (0 to `segments`),
    /// and each pair is joined to the one before it.
    template <class PairAt>
    void AddBand(int segments, PairAt pairAt);

    BrickMeshData& _mesh;
    std::optional<PrintProjection> _print;
    std::uint32_t _subMeshStart = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks::Shapes
