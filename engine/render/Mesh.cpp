/*
 * Holds mesh geometry in memory and copies it to GL only when it is needed. The setters replace
 * the vectors and call MarkModified; GpuVertexArray then compares the copy with the data and the
 * live context, and has Upload rebuild every buffer if either differs. Upload also derives smooth
 * normals, shared by vertices at the same place, and packs all submeshes into one index buffer.
 * GPU names belong to a single mesh and are deleted only in the context that made them.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"

namespace Kestrum::Engine {
namespace {

// GetTriangles returns a reference, so its empty answer must outlive the call.
const std::vector<std::uint32_t> kNoIndices;

/// Key of a position rounded to a fine grid, so that seams of split vertices meet.
struct PositionKey {
    std::int64_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};
struct PositionKeyHash {
    std::size_t operator()(const PositionKey& k) const {
        // Different positions may share a hash; operator== on the key tells them apart.
        return static_cast<std::size_t>(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
    }
};

// Adds up the normals of all vertices at one position and gives each of them the normalized sum.
// At a cube corner split into (1,0,0), (0,1,0) and (0,0,1), all three get about (0.58, 0.58,
// 0.58). Needs a normal for each position, which Upload ensures.
std::vector<glm::vec3> SmoothNormals(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals) {
    std::unordered_map<PositionKey, glm::vec3, PositionKeyHash> sums;
    auto key = [](const glm::vec3& p) {
        // The grid step is 0.0001: 0.12341 and 0.12344 both round to 1234 and meet, while 0.12346
        // rounds to 1235.
        return PositionKey{std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4)};
    };
    for (std::size_t i = 0; i < positions.size(); ++i) sums[key(positions[i])] += normals[i];
    std::vector<glm::vec3> out(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        glm::vec3 s = sums[key(positions[i])];
        float length = glm::length(s);
        // Opposite normals, as on a two-sided sheet, cancel to about zero; dividing by that length
        // would give garbage, so the vertex keeps its own normal.
        out[i] = length > 1e-6f ? s / length : normals[i];
    }
    return out;
}

}  // namespace

std::uint64_t Mesh::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The GPU names are not copied: two meshes owning the same buffers would both delete them.
Mesh::Mesh(const Mesh& other)
    : _name(other._name),
      _vertices(other._vertices),
      _normals(other._normals),
      _uv(other._uv),
      _colors(other._colors),
      _subMeshes(other._subMeshes),
      _bounds(other._bounds) {}

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    _vertices = std::move(vertices);
    RecalculateBounds();
    MarkModified();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    _normals = std::move(normals);
    MarkModified();
}

void Mesh::SetUVs(std::vector<glm::vec2> uv) {
    _uv = std::move(uv);
    MarkModified();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    _colors = std::move(colors);
    MarkModified();
}

void Mesh::SetSubMeshCount(int count) {
    // A smaller count drops the last submeshes with their indices; new ones start empty, and a
    // negative count acts as 0.
    _subMeshes.resize(static_cast<std::size_t>(std::max(count, 0)));
    MarkModified();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    if (indices.size() % 3 != 0) {
        Log::Warning("[Mesh] {0}: {1} indices are not whole triangles; the rest is dropped", _name, indices.size());
        indices.resize(indices.size() - indices.size() % 3);
    }
    // Setting submesh 2 of an empty mesh also creates 0 and 1, both without triangles.
    if (static_cast<std::size_t>(submesh) >= _subMeshes.size())
        _subMeshes.resize(static_cast<std::size_t>(submesh) + 1);
    _subMeshes[static_cast<std::size_t>(submesh)] = std::move(indices);
    MarkModified();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || static_cast<std::size_t>(submesh) >= _subMeshes.size()) return kNoIndices;
    return _subMeshes[static_cast<std::size_t>(submesh)];
}

std::size_t Mesh::TriangleCount(int submesh) const { return GetTriangles(submesh).size() / 3; }

std::size_t Mesh::TriangleCount() const {
    std::size_t n = 0;
    for (auto& s : _subMeshes) n += s.size() / 3;
    return n;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    glm::vec3 lo = _vertices.front(), hi = _vertices.front();
    for (auto& v : _vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(_vertices.size(), glm::vec3(0.0f));
    for (auto& indices : _subMeshes) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size()) continue;
            // Clockwise front faces (left-handed): the face normal is (b - a) x (c - a).
            glm::vec3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            // The cross product is left unnormalized: its length is twice the triangle's area, so
            // larger faces weigh more in the vertex normal.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (auto& n : normals) {
        float length = glm::length(n);
        // Vertices in no valid triangle, or only in degenerate ones, have a zero sum and point up
        // instead.
        n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    _normals = std::move(normals);
    MarkModified();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    _subMeshes.clear();
    _bounds = Bounds();
    MarkModified();
}

void Mesh::ReleaseGpu() {
    // GL reuses names, so in a later context these numbers could belong to another object. The
    // test against 0 also keeps GL from being called when no context is live, as current() is then
    // 0 too.
    if (_gpuContext != 0 && _gpuContext == GpuContext::current()) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
    }
    _vao = _vbo = _ibo = 0;
    _gpuContext = 0;
    _gpuSubMeshes.clear();
}

void Mesh::Upload() {
    ReleaseGpu();
    _modified = false;
    // A new vertex array starts with its attributes disabled, so the flag must not carry over from
    // the old one.
    instanceAttributesEnabled = false;
    const std::size_t n = _vertices.size();
    // An empty mesh stops here with vertex array 0 and no context recorded.
    if (n == 0) return;

    // One interleaved stream: position, normal, uv, colour, smooth normal.
    constexpr std::size_t stride = 3 + 3 + 2 + 4 + 3;
    std::vector<glm::vec3> normals = _normals;
    // A wrong number of normals replaces them all with up, whereas missing uvs and colours are
    // filled in per vertex below.
    if (normals.size() != n) normals.assign(n, glm::vec3(0.0f, 1.0f, 0.0f));
    std::vector<glm::vec3> smooth = SmoothNormals(_vertices, normals);
    std::vector<float> data(n * stride);
    for (std::size_t i = 0; i < n; ++i) {
        float* d = data.data() + i * stride;
        const glm::vec3& p = _vertices[i];
        const glm::vec2 t = i < _uv.size() ? _uv[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < _colors.size() ? _colors[i] : glm::vec4(1.0f);
        d[0] = p.x, d[1] = p.y, d[2] = p.z;
        d[3] = normals[i].x, d[4] = normals[i].y, d[5] = normals[i].z;
        d[6] = t.x, d[7] = t.y;
        d[8] = c.r, d[9] = c.g, d[10] = c.b, d[11] = c.a;
        d[12] = smooth[i].x, d[13] = smooth[i].y, d[14] = smooth[i].z;
    }

    // All submeshes in one index buffer, 16-bit where the vertices allow it (cheaper on phones).
    const bool shortIndices = n <= 0xFFFF;
    std::vector<std::uint8_t> indexBytes;
    _gpuSubMeshes.clear();
    for (auto& indices : _subMeshes) {
        GpuSubMesh sub;
        // Offsets are in bytes: with 16-bit indices, a first submesh of 6 indices puts the second
        // at 12.
        sub.indexOffsetBytes = indexBytes.size();
        sub.indexCount = 0;
        for (std::uint32_t index : indices) {
            if (index >= n) index = 0;  // a broken index draws a degenerate triangle, never reads past the buffer
            if (shortIndices) {
                // At most 65535 vertices means a highest index of 65534, so the cast loses
                // nothing.
                auto s = static_cast<std::uint16_t>(index);
                indexBytes.insert(indexBytes.end(), reinterpret_cast<std::uint8_t*>(&s),
                                  reinterpret_cast<std::uint8_t*>(&s) + 2);
            } else {
                indexBytes.insert(indexBytes.end(), reinterpret_cast<std::uint8_t*>(&index),
                                  reinterpret_cast<std::uint8_t*>(&index) + 4);
            }
            ++sub.indexCount;
        }
        _gpuSubMeshes.push_back(sub);
    }
    _gpuIndexType = shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

    _gpuContext = GpuContext::current();
    glGenVertexArrays(1, &_vao);
    // Must be bound before the index buffer and attributes, since the vertex array records both.
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes.size()), indexBytes.data(),
                 GL_STATIC_DRAW);
    const GLsizei strideBytes = static_cast<GLsizei>(stride * sizeof(float));
    auto attribute = [&](GLuint location, GLint size, std::size_t offsetFloats) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, strideBytes,
                              reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
    };
    // Offsets count floats and must match the packing above: colour starts at float 8, byte 32, of
    // a 60-byte vertex.
    attribute(AttributePosition, 3, 0);
    attribute(AttributeNormal, 3, 3);
    attribute(AttributeUV, 2, 6);
    attribute(AttributeColor, 4, 8);
    attribute(AttributeSmoothNormal, 3, 12);
    // Unbound so that a later index buffer binding can't change this mesh. The vertex buffer stays
    // bound to GL_ARRAY_BUFFER.
    glBindVertexArray(0);
}

// May upload, and so change GL's buffer bindings; a GlStateCache in use then needs ForgetBuffers.
// Returns 0 without a live context.
unsigned Mesh::GpuVertexArray() {
    if (!GpuContext::available()) return 0;
    if (!gpuCurrent()) Upload();
    return _vao;
}

// Without a context both ids can be 0 and match, so GpuVertexArray checks available() first.
bool Mesh::gpuCurrent() const { return !_modified && _gpuContext == GpuContext::current(); }

}  // namespace Kestrum::Engine
