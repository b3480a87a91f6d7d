#pragma once
// A brick's mesh as plain arrays, independent of the renderer: one function turns it into the
// engine's mesh. Units are stud pitches (8 mm); left-handed, y up, z forward; the origin is the
// centre of the brick's bottom face.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace Kestrum::ApplicationState::GameState::Bricks::Shapes {

/// An axis-aligned box by centre and full size.
struct BrickBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    static BrickBox FromMinMax(const glm::vec3& min, const glm::vec3& max) { return {(min + max) * 0.5f, max - min}; }
    glm::vec3 Min() const { return center - size * 0.5f; }
    glm::vec3 Max() const { return center + size * 0.5f; }
    /// The smallest box holding this one and `other`.
    BrickBox Union(const BrickBox& other) const {
        return FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    /// The box grown by `margin` on every side.
    BrickBox Expanded(float margin) const { return {center, size + glm::vec3(2.0f * margin)}; }
};

/// Which surface of a shape a print texture covers.
enum class BrickPrintSurface { None, Front, Top, Slope };

/// A range of the index array drawn with one material slot.
struct BrickSubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

/// Triangles wind clockwise seen from their front, as the engine's left-handed convention has it:
/// cross(b - a, c - a) points out of the surface, the way its normals do.
/// Texture coordinates: (0, 0) is the image's bottom-left corner. Only the print surface (the
/// front, the top of a tile or a slope's face) spans the image; every other vertex sits at (0, 0),
/// which every print keeps transparent, so a print shows once and bare plastic elsewhere.
/// The top of each stud is mapped to [StudMarkU, StudMarkU + 1] x [0, 1] instead: there the lit
/// shader draws a material's mark (the colour family's symbol) and never the print.
inline constexpr float StudMarkU = 2.0f;

struct BrickMeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    /// [0] the body, [1] the studs when there are any. The studs' range follows the body's, so a
    /// renderer with one material can draw the whole index array at once.
    std::vector<BrickSubMesh> subMeshes;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    /// Bounds of all vertices (an empty box at the origin for an empty mesh).
    BrickBox Bounds() const;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks::Shapes
