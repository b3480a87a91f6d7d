/*
 * Generates the built-in shapes and the studded bricks as meshes. Each shape feeds vertices to a
 * builder, joins them by index into triangles and quads, and has the builder move the result into
 * a mesh. The builder fixes the winding from the vertex normals, so the shapes need not care about
 * it, but their normals must point outwards. Simple shapes are built once on first use and bricks
 * once per size; later calls return the same shared mesh, so editing it changes it for every
 * holder.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "engine/render/Mesh.h"

namespace Kestrum::Engine {
namespace {

/// Collects vertices and triangles; triangles are turned to face the way their vertex normals point.
struct MeshBuilder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;

    // Returns the index to use in Triangle and Quad. The normal may have any length except zero,
    // as it is normalized here; the shade becomes a grey vertex colour, which reaches the mesh
    // only when Build is told to keep colours.
    std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv, float shade = 1.0f) {
        positions.push_back(p);
        normals.push_back(glm::normalize(n));
        uvs.push_back(uv);
        colors.push_back(glm::vec4(shade, shade, shade, 1.0f));
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Front faces wind clockwise as seen from outside (left-handed): (b - a) x (c - a) points outwards.
        const glm::vec3 geometric = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The sum of the three normals stands for outwards, which also works on bevels where they
        // differ. For the plane's first triangle the edges (0,0,10) and (10,0,10) give the cross
        // product (0,100,0); its dot product with (0,3,0) is 300, so the order is kept.
        if (glm::dot(geometric, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // The corners must follow the outline in either direction, because the quad is split along
    // a-c; a crossed order would fold it.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Moves the collected data out, so a builder is good for one mesh only.
    std::shared_ptr<Mesh> Build(const char* name, bool withColors) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        if (withColors) mesh->SetColors(std::move(colors));
        mesh->SetTriangles(std::move(indices), 0);
        return mesh;
    }
};

/// Right and up axes of a face seen from outside, for its normal (one of the six axis directions).
void FaceAxes(const glm::vec3& n, glm::vec3& right, glm::vec3& up) {
    // The up axis must not be parallel to the normal, or the cross product would be zero, so faces
    // along y use z instead. For the top face (0,1,0), up is (0,0,1) and right comes out as
    // (1,0,0).
    up = std::fabs(n.y) > 0.5f ? glm::vec3(0.0f, 0.0f, n.y > 0.0f ? 1.0f : -1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    right = glm::cross(n, up);
}

const glm::vec3 kAxes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

/// A box from `lo` to `hi` whose twelve edges are cut by `bevel`. The cut faces take the normals of the
/// faces they join, so the shading rounds the edges; `shade` gives each vertex its baked occlusion.
template <class Shade>
void BeveledBox(MeshBuilder& b, const glm::vec3& lo, const glm::vec3& hi, float bevel, Shade shade) {
    // Each of the eight corners gets three vertices, one per adjoining face, 24 in all. Faces,
    // edges and corners below only connect these, giving 12 + 24 + 8 = 44 triangles.
    const glm::vec3 center = (lo + hi) * 0.5f, e = (hi - lo) * 0.5f;
    // Vertex of face `axis` (0..2) with sign s[axis], at box corner s.
    std::map<std::pair<int, int>, std::uint32_t> vertex;  // (face index, corner index) -> vertex
    // One bit per axis, set on the positive side: (1,-1,1) gives 1 + 4 = 5.
    auto cornerIndex = [](const glm::ivec3& s) { return (s.x > 0 ? 1 : 0) | (s.y > 0 ? 2 : 0) | (s.z > 0 ? 4 : 0); };
    for (int cx = -1; cx <= 1; cx += 2)
        for (int cy = -1; cy <= 1; cy += 2)
            for (int cz = -1; cz <= 1; cz += 2) {
                const glm::ivec3 s(cx, cy, cz);
                for (int axis = 0; axis < 3; ++axis) {
                    glm::vec3 p;
                    // Only the face's own axis reaches the full half extent; the other two stop
                    // short by the bevel. With half extents of 0.5 and a bevel of 0.035, the +x
                    // vertex of corner (1,1,1) lies at (0.5, 0.465, 0.465). The bevel must stay
                    // below each half extent, or the faces would turn inside out.
                    for (int k = 0; k < 3; ++k) p[k] = k == axis ? s[k] * e[k] : s[k] * (e[k] - bevel);
                    glm::vec3 n(0.0f);
                    n[axis] = static_cast<float>(s[axis]);
                    glm::vec3 right, up;
                    FaceAxes(n, right, up);
                    // Scaled by the full box and not by the inset face, so the bevel keeps its
                    // share of the texture: in that example the coordinates run from 0.035 to
                    // 0.965.
                    const glm::vec2 uv(glm::dot(p, right) / (2.0f * glm::dot(glm::abs(right), e)) + 0.5f,
                                       glm::dot(p, up) / (2.0f * glm::dot(glm::abs(up), e)) + 0.5f);
                    const int face = axis * 2 + (s[axis] > 0 ? 0 : 1);
                    vertex[{face, cornerIndex(s)}] = b.Vertex(center + p, n, uv, shade(center + p));
                }
            }
    // Must number faces exactly as the loop above does; at() throws for a key that was not stored.
    auto v = [&](int axis, const glm::ivec3& s) {
        return vertex.at({axis * 2 + (s[axis] > 0 ? 0 : 1), cornerIndex(s)});
    };
    // Faces.
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            glm::ivec3 s00(0), s01(0), s11(0), s10(0);
            s00[axis] = s01[axis] = s11[axis] = s10[axis] = sign;
            s00[a1] = -1, s00[a2] = -1;
            s01[a1] = -1, s01[a2] = 1;
            s11[a1] = 1, s11[a2] = 1;
            s10[a1] = 1, s10[a2] = -1;
            // Going 00, 01, 11, 10 walks around the face, as Quad requires.
            b.Quad(v(axis, s00), v(axis, s01), v(axis, s11), v(axis, s10));
        }
    // Edges: along axis k, between the faces of the other two axes.
    for (int k = 0; k < 3; ++k) {
        const int a = (k + 1) % 3, c = (k + 2) % 3;
        for (int sa = -1; sa <= 1; sa += 2)
            for (int sc = -1; sc <= 1; sc += 2) {
                // The two ends of the edge: they differ only in the sign along k. For k = 1 the
                // other axes are z and x, so these are the four vertical edges.
                glm::ivec3 lo3(0), hi3(0);
                lo3[k] = -1, hi3[k] = 1;
                lo3[a] = hi3[a] = sa;
                lo3[c] = hi3[c] = sc;
                // Runs along the edge on one face and back on the other, which keeps the outline
                // uncrossed.
                b.Quad(v(a, lo3), v(a, hi3), v(c, hi3), v(c, lo3));
            }
    }
    // Corners.
    for (int cx = -1; cx <= 1; cx += 2)
        for (int cy = -1; cy <= 1; cy += 2)
            for (int cz = -1; cz <= 1; cz += 2) {
                const glm::ivec3 s(cx, cy, cz);
                // The three vertices of one corner, one from each face, close the hole that the
                // edge strips leave.
                b.Triangle(v(0, s), v(1, s), v(2, s));
            }
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Cube() {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        // Faces share no vertices, since each needs its own flat normal: 24 vertices for 8
        // corners.
        for (const glm::vec3& n : kAxes) {
            glm::vec3 right, up;
            FaceAxes(n, right, up);
            const glm::vec3 c = n * 0.5f;
            const auto p0 = b.Vertex(c - right * 0.5f - up * 0.5f, n, {0, 0});
            const auto p1 = b.Vertex(c - right * 0.5f + up * 0.5f, n, {0, 1});
            const auto p2 = b.Vertex(c + right * 0.5f + up * 0.5f, n, {1, 1});
            const auto p3 = b.Vertex(c + right * 0.5f - up * 0.5f, n, {1, 0});
            b.Quad(p0, p1, p2, p3);
        }
        return b.Build("Cube", false);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Sphere() {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        // Both loops below include their end value, giving 17 rows of 33 vertices. The last vertex
        // in a row repeats the first position with u = 1, so the texture doesn't run backwards
        // across the seam.
        constexpr int rings = 16, segments = 32;
        for (int i = 0; i <= rings; ++i) {
            const float theta = std::numbers::pi_v<float> * static_cast<float>(i) / rings;
            for (int j = 0; j <= segments; ++j) {
                const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
                const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
                b.Vertex(n * 0.5f, n, {static_cast<float>(j) / segments, 1.0f - static_cast<float>(i) / rings});
            }
        }
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < segments; ++j) {
                // Rows are 33 vertices apart: for i = 1 and j = 2, a is 35 and c, the vertex one
                // row further down, is 68.
                const auto a = static_cast<std::uint32_t>(i * (segments + 1) + j), c = a + segments + 1;
                // All vertices of a pole row lie at practically one point, so the triangle with
                // two corners there would have no area. Leaving those out gives 960 triangles
                // instead of 1024.
                if (i > 0) b.Triangle(a, a + 1, c);
                if (i < rings - 1) b.Triangle(a + 1, c + 1, c);
            }
        return b.Build("Sphere", false);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Plane() {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        // A 10 by 10 square around the origin, facing up.
        const glm::vec3 n(0, 1, 0);
        const auto p0 = b.Vertex({-5, 0, -5}, n, {0, 0});
        const auto p1 = b.Vertex({-5, 0, 5}, n, {0, 1});
        const auto p2 = b.Vertex({5, 0, 5}, n, {1, 1});
        const auto p3 = b.Vertex({5, 0, -5}, n, {1, 0});
        b.Quad(p0, p1, p2, p3);
        return b.Build("Plane", false);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Quad() {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        // A unit square that faces along negative z.
        const glm::vec3 n(0, 0, -1);
        const auto p0 = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
        const auto p1 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
        const auto p2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
        const auto p3 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
        b.Quad(p0, p1, p2, p3);
        return b.Build("Quad", false);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Cylinder() {
    static const std::shared_ptr<Mesh> mesh = [] {
        MeshBuilder b;
        constexpr int segments = 32;
        // Bottom and top vertices alternate, so column j starts at index 2j. The extra column at
        // the end repeats the first position with u = 1 for the texture seam.
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
            const glm::vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
            const float u = static_cast<float>(j) / segments;
            b.Vertex(radial * 0.5f + glm::vec3(0, -1, 0), radial, {u, 0});
            b.Vertex(radial * 0.5f + glm::vec3(0, 1, 0), radial, {u, 1});
        }
        for (int j = 0; j < segments; ++j) {
            const auto a = static_cast<std::uint32_t>(j * 2);
            b.Quad(a, a + 1, a + 3, a + 2);
        }
        // The caps get vertices of their own, because the side's normals point outwards and not
        // along y.
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec3 n(0, y, 0);
            const auto center = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
            // Taken after the centre was added, so it is the index of the first rim vertex. The
            // rim needs no repeated vertex: its texture coordinates come from the position, and
            // the last triangle wraps round to the first.
            const auto first = static_cast<std::uint32_t>(b.positions.size());
            for (int j = 0; j < segments; ++j) {
                const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
                b.Vertex({std::cos(phi) * 0.5f, y, std::sin(phi) * 0.5f}, n,
                         {std::cos(phi) * 0.5f + 0.5f, std::sin(phi) * 0.5f + 0.5f});
            }
            for (int j = 0; j < segments; ++j)
                b.Triangle(center, first + static_cast<std::uint32_t>(j),
                           first + static_cast<std::uint32_t>((j + 1) % segments));
        }
        return b.Build("Cylinder", false);
    }();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Brick(BrickSize size) {
    static std::map<BrickSize, std::shared_ptr<Mesh>> cache;
    // Clamped before the lookup, so that sizes which end up equal share one entry: 100 columns by
    // 0 rows by 3 plates is cached as 64 by 1 by 3.
    size.columns = std::clamp(size.columns, 1, 64);
    size.rows = std::clamp(size.rows, 1, 64);
    size.plates = std::clamp(size.plates, 1, 30);
    if (auto it = cache.find(size); it != cache.end()) return it->second;

    // A hair smaller than the grid, so neighbouring bricks show a seam as real ones do.
    constexpr float gap = 0.012f;
    constexpr float bevel = 0.035f;
    constexpr float studRadius = 0.24f, studHeight = 0.17f, studBevel = 0.03f;
    constexpr int segments = 20;
    const float width = size.columns * StudPitch, depth = size.rows * StudPitch, height = size.plates * PlateHeight;

    MeshBuilder b;
    // Darker towards the foot: the look of light blocked by what the brick stands on.
    auto bodyShade = [height](const glm::vec3& p) { return 0.8f + 0.2f * std::clamp(p.y / height, 0.0f, 1.0f); };
    // The foot lies at y = 0 and the gap is taken only from the sides, so stacked bricks touch
    // while neighbours stand 0.024 apart. The shade runs from 0.8 at the foot through 0.9 at half
    // height to 1.0 at the top.
    BeveledBox(b, {-width * 0.5f + gap, 0.0f, -depth * 0.5f + gap}, {width * 0.5f - gap, height, depth * 0.5f - gap},
               bevel, bodyShade);

    const glm::vec3 up(0, 1, 0);
    for (int cx = 0; cx < size.columns; ++cx)
        for (int cz = 0; cz < size.rows; ++cz) {
            // Centres the grid on the origin: with two columns the studs sit half a pitch to
            // either side of x = 0.
            const glm::vec3 c((static_cast<float>(cx) + 0.5f) * StudPitch - width * 0.5f, height,
                              (static_cast<float>(cz) + 0.5f) * StudPitch - depth * 0.5f);
            // The body and earlier studs already fill the builder, so this stud's indices are
            // counted from here.
            const auto base = static_cast<std::uint32_t>(b.positions.size());
            for (int j = 0; j < segments; ++j) {
                const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
                const glm::vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
                const glm::vec2 uv(static_cast<float>(j) / segments, 0.0f);
                // The dark foot blends into the bright shoulder up the side, like a shadow where
                // the stud meets the brick.
                b.Vertex(c + radial * studRadius, radial, uv, 0.62f);                                 // foot
                b.Vertex(c + radial * studRadius + up * (studHeight - studBevel), radial, uv, 1.0f);  // shoulder
                // The shoulder's normal is radial and the rim's points up, so the narrow strip
                // between them shades as a rounded edge.
                b.Vertex(c + radial * (studRadius - studBevel) + up * studHeight, up, uv + glm::vec2(0, 1),
                         1.0f);  // top rim
            }
            const auto top = b.Vertex(c + up * studHeight, up, {0.5f, 0.5f});
            for (int j = 0; j < segments; ++j) {
                // Three vertices per segment, hence the stride of 3. For the last segment, j = 19,
                // the neighbour wraps round to the first one at base.
                const auto k = base + static_cast<std::uint32_t>(j) * 3;
                const auto n = base + static_cast<std::uint32_t>((j + 1) % segments) * 3;
                b.Quad(k, k + 1, n + 1, n);          // side
                b.Quad(k + 1, k + 2, n + 2, n + 1);  // rounded shoulder
                b.Triangle(k + 2, top, n + 2);       // top
            }
        }
    auto mesh = b.Build("Brick", true);
    // Three plates is the plain height and gets no suffix: 2 by 4 gives Brick2x4, and the same at
    // one plate gives Brick2x4x1.
    mesh->SetName("Brick" + std::to_string(size.columns) + "x" + std::to_string(size.rows) +
                  (size.plates == 3 ? std::string() : "x" + std::to_string(size.plates)));
    cache.emplace(size, mesh);
    return mesh;
}

}  // namespace Kestrum::Engine
