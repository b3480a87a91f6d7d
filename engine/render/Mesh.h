#pragma once
// Triangle geometry: vertex streams (positions, normals, uvs, optional colours), index lists per
// submesh and local bounds. The GPU copy is made lazily the first time the mesh is drawn, and again
// after the data changed; meshes are shared between renderers through std::shared_ptr.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Geometry.h"

namespace Kestrum::Engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}
    /// Copies the data; the copy makes its own GPU buffers.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<glm::vec3>& normals() const { return _normals; }
    const std::vector<glm::vec2>& uv() const { return _uv; }
    /// Per-vertex colours that multiply the material's colour; empty means white.
    const std::vector<glm::vec4>& colors() const { return _colors; }
    /// Replaces the positions and recalculates the bounds.
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUVs(std::vector<glm::vec2> uv);
    void SetColors(std::vector<glm::vec4> colors);
    int vertexCount() const { return static_cast<int>(_vertices.size()); }

    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    /// Grows or shrinks the submesh list; new submeshes are empty.
    void SetSubMeshCount(int count);
    /// Triangle list (three indices per triangle) of `submesh`; the submesh list grows as needed.
    void SetTriangles(std::vector<std::uint32_t> indices, int submesh = 0);
    const std::vector<std::uint32_t>& GetTriangles(int submesh = 0) const;
    std::size_t TriangleCount(int submesh) const;
    std::size_t TriangleCount() const;

    /// Local-space bounds of the positions.
    const Bounds& bounds() const { return _bounds; }
    void RecalculateBounds();
    /// Normals from the triangles, averaged over the triangles that share each vertex.
    void RecalculateNormals();
    /// Drops the data; the mesh becomes empty.
    void Clear();

    /// Unique per mesh for the whole run (orders batches).
    std::uint64_t id() const { return _id; }
    /// Bumped on every change of the data: lets cached world bounds know when to refresh.
    std::uint64_t version() const { return _version; }

    // GPU side, used by the render system.
    /// The vertex array to draw with, uploaded first when the data changed or the context is new (an
    /// upload leaves the array buffer and vertex array bindings changed); 0 when there is nothing to draw.
    unsigned GpuVertexArray();
    /// The GPU copy is up to date: GpuVertexArray binds nothing.
    bool gpuCurrent() const;
    /// Lets the render system know it enabled the per-instance attributes on this mesh's vertex array.
    bool instanceAttributesEnabled = false;
    struct GpuSubMesh {
        std::size_t indexOffsetBytes = 0;
        int indexCount = 0;
    };
    /// The uploaded range of `submesh`, or null when there is none.
    const GpuSubMesh* gpuSubMesh(int submesh) const {
        if (submesh < 0 || static_cast<std::size_t>(submesh) >= _gpuSubMeshes.size()) return nullptr;
        return &_gpuSubMeshes[static_cast<std::size_t>(submesh)];
    }
    /// GL_UNSIGNED_SHORT or GL_UNSIGNED_INT.
    unsigned gpuIndexType() const { return _gpuIndexType; }
    bool hasColors() const { return !_colors.empty(); }

    /// Vertex attribute locations that every engine shader uses.
    enum Attribute : unsigned {
        AttributePosition = 0,
        AttributeNormal = 1,
        AttributeUV = 2,
        AttributeColor = 3,
        /// Normals averaged over vertices at the same position: outlines push the hull along them without gaps.
        AttributeSmoothNormal = 4,
        /// Per-instance model matrix, four columns at 5..8.
        AttributeInstanceMatrix = 5,
        /// Per-instance tint.
        AttributeInstanceColor = 9,
    };

private:
    static std::uint64_t NextId();
    void MarkModified() {
        _modified = true;
        ++_version;
    }
    void Upload();
    void ReleaseGpu();

    std::string _name;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uv;
    std::vector<glm::vec4> _colors;
    std::vector<std::vector<std::uint32_t>> _subMeshes;
    Bounds _bounds;
    std::uint64_t _id = NextId();
    std::uint64_t _version = 0;

    bool _modified = true;
    std::uint32_t _gpuContext = 0;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    unsigned _gpuIndexType = 0;
    std::vector<GpuSubMesh> _gpuSubMeshes;
};

}  // namespace Kestrum::Engine
