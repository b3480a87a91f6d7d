#pragma once
// What one camera draws, worked out on plain data without touching GL: which renderers it sees
// (layer mask and frustum), the opaque batches (grouped by shader, material and mesh), the
// transparent ones (back to front), the outlined objects, the shadow map's fit around the casters
// and its batches, and the per-instance data (model matrix and tint) every batch points into.
// The render system gathers the scene into Objects and Slots, asks the planner, and submits.
// Storage is kept between cameras and frames: a steady scene plans without allocating.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Geometry.h"

namespace Kestrum::Engine {

class Material;
class Mesh;
class Shader;

class RenderPlanner {
public:
    /// Floats per instance: the model matrix and the tint.
    static constexpr std::size_t InstanceFloats = 20;

    /// A mesh renderer with a mesh that has vertices.
    struct Object {
        Bounds bounds;  ///< world space
        const glm::mat4* matrix = nullptr;
        glm::vec4 tint{1.0f};
        int layer = 0;
        bool castShadows = true;
        bool receiveShadows = true;
        std::uint32_t firstSlot = 0;
        std::uint32_t slotCount = 0;
    };
    /// A submesh of an object with its material (only those with a material and triangles).
    struct Slot {
        Shader* shader = nullptr;
        Material* material = nullptr;
        Mesh* mesh = nullptr;
        /// The ids of the three above: they order the batches.
        std::uint64_t shaderId = 0, materialId = 0, meshId = 0;
        int submesh = 0;
        int queue = 0;
        /// The shader can draw (false: a shader that did not compile; the slot may still cast a shadow).
        bool drawable = true;
    };
    /// An outlined renderer.
    struct OutlineObject {
        Bounds bounds;
        const glm::mat4* matrix = nullptr;
        int layer = 0;
        Mesh* mesh = nullptr;
        glm::vec4 color{1.0f};
        float width = 0.0f;
    };
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        bool orthographic = false;
        std::uint32_t cullingMask = 0xFFFFFFFFu;
        /// Instances that share shader, material and mesh merge into one batch.
        bool instancing = true;
    };
    /// The directional light's shadow as asked for.
    struct ShadowRequest {
        glm::vec3 lightForward{0.0f, -1.0f, 0.0f};
        /// World corners of the camera's view up to the shadow distance: near then far plane, each
        /// (0,0), (0,1), (1,0), (1,1) in viewport coordinates.
        std::array<glm::vec3, 8> viewCorners{};
        int resolution = 1024;
    };
    /// The shadow map's projection, fitted to the casters over what takes shadows in view.
    struct ShadowFit {
        bool enabled = false;
        glm::mat4 viewProjection{1.0f};
        /// World to shadow-map texture coordinates and depth.
        glm::mat4 lookupMatrix{1.0f};
        float texelWorldSize = 0.0f;
    };
    struct Batch {
        Shader* shader;  ///< null in shadow batches: they draw with the depth-only shader
        Material* material;
        Mesh* mesh;
        int submesh;
        bool receiveShadows;
        std::uint32_t firstInstance;
        std::uint32_t count;
    };
    struct OutlineDraw {
        Mesh* mesh;
        std::uint32_t instance;
        glm::vec4 color;
        float width;
    };

    /// Starts a camera: its frustum, and empty batches and instance data.
    void Begin(const View& view);
    /// Whether the camera sees a box on a layer: the layer is in its mask and the box in its frustum.
    bool Sees(int layer, const Bounds& bounds) const;
    /// The objects the camera sees, in batches: opaque first, then transparent.
    void PlanObjects(const std::vector<Object>& objects, const std::vector<Slot>& slots);
    /// The outlined objects the camera sees.
    void PlanOutlines(const std::vector<OutlineObject>& outlines);
    /// Fits the shadow map and batches its casters by mesh; disabled when nothing in view takes or
    /// casts a shadow.
    const ShadowFit& PlanShadow(const std::vector<Object>& objects, const std::vector<Slot>& slots,
                                const ShadowRequest& request);

    /// Renderers that passed the layer and frustum test.
    std::size_t visibleCount() const { return _visible.size(); }
    const std::vector<Batch>& opaqueBatches() const { return _opaqueBatches; }
    const std::vector<Batch>& transparentBatches() const { return _transparentBatches; }
    const std::vector<Batch>& shadowBatches() const { return _shadowBatches; }
    const std::vector<OutlineDraw>& outlineDraws() const { return _outlineDraws; }
    const ShadowFit& shadow() const { return _shadow; }
    /// InstanceFloats floats per instance, in the order the batches' firstInstance count.
    const std::vector<float>& instanceData() const { return _instanceData; }

private:
    struct DrawItem {
        int queue;
        const Slot* slot;
        const Object* object;
        float depth;
    };

    /// Opaque: grouped by shader, material, mesh and submesh; transparent: farthest first.
    static std::uint64_t SortKey(const DrawItem& item);
    /// Sorts _items by the keys in _order.
    void SortItems();
    std::uint32_t AppendInstance(const glm::mat4& matrix, const glm::vec4& tint);
    /// Adds an instance of `item` to the last batch when it draws the same thing, or opens a batch.
    void AppendToBatches(std::vector<Batch>& batches, const DrawItem& item, Shader* shader, Material* material,
                         bool receiveShadows);

    View _view;
    glm::vec4 _frustum[6];
    std::vector<const Object*> _visible;
    std::vector<DrawItem> _items;
    /// Sort keys of _items with their index: sorting 16-byte pairs is far cheaper than sorting items.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> _order;
    std::vector<Batch> _opaqueBatches, _transparentBatches, _shadowBatches;
    std::vector<const Object*> _casters;
    std::vector<OutlineDraw> _outlineDraws;
    std::vector<float> _instanceData;
    ShadowFit _shadow;
};

}  // namespace Kestrum::Engine
