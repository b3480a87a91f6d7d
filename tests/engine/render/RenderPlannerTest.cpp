// The camera's draw plan on plain data, without a GPU: culling, draw order, batching and the
// shadow map's fit.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPlanner.h"
#include "engine/render/Shader.h"

namespace Kestrum::Tests {
namespace {

using Engine::Bounds;
using Engine::Material;
using Engine::Mesh;
using Engine::RenderPlanner;
using Engine::RenderQueue;
using Engine::Shader;

constexpr float kFieldOfView = 60.0f, kNear = 0.1f, kFar = 100.0f;
const glm::vec3 kEye(0.0f, 0.0f, -10.0f);

/// A camera at kEye looking along +z (the engine's views are left-handed).
RenderPlanner::View PerspectiveView() {
    RenderPlanner::View view;
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(kFieldOfView), 1.0f, kNear, kFar);
    view.viewProjection = projection * glm::lookAtLH(kEye, kEye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    view.eye = kEye;
    view.forward = glm::vec3(0, 0, 1);
    return view;
}

RenderPlanner::View OrthographicView() {
    RenderPlanner::View view = PerspectiveView();
    view.viewProjection = glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, kNear, kFar) *
                          glm::lookAtLH(kEye, kEye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    view.orthographic = true;
    return view;
}

/// Renderers as the render system gathers them, with materials and meshes of their own.
class PlannerScene {
public:
    std::shared_ptr<Material> NewMaterial(int queue = RenderQueue::Geometry, std::shared_ptr<Shader> shader = {}) {
        if (!shader) shader = _shaders.emplace_back(std::make_shared<Shader>("Test/Plain", "", ""));
        auto material = _materials.emplace_back(std::make_shared<Material>(shader));
        material->SetRenderQueue(queue);
        return material;
    }
    Mesh& NewMesh() { return _meshes.emplace_back(); }

    /// A renderer of a box at `center`; answers its index.
    std::size_t Add(const glm::vec3& center, const glm::vec3& size, Material& material, Mesh& mesh, int layer = 0) {
        RenderPlanner::Object object;
        object.bounds = Bounds(center, size);
        object.matrix = &_matrices.emplace_back(glm::translate(glm::mat4(1.0f), center));
        object.layer = layer;
        object.firstSlot = static_cast<std::uint32_t>(slots.size());
        object.slotCount = 1;
        RenderPlanner::Slot slot;
        slot.shader = material.shader().get();
        slot.material = &material;
        slot.mesh = &mesh;
        slot.shaderId = slot.shader->id();
        slot.materialId = material.id();
        slot.meshId = mesh.id();
        slot.queue = material.renderQueue();
        slots.push_back(slot);
        objects.push_back(object);
        return objects.size() - 1;
    }
    /// The translation of instance `i` in the plan's instance data.
    static glm::vec3 InstancePosition(const RenderPlanner& planner, std::uint32_t i) {
        const float* m = planner.instanceData().data() + i * RenderPlanner::InstanceFloats;
        return {m[12], m[13], m[14]};
    }

    std::vector<RenderPlanner::Object> objects;
    std::vector<RenderPlanner::Slot> slots;

private:
    std::vector<std::shared_ptr<Shader>> _shaders;
    std::vector<std::shared_ptr<Material>> _materials;
    std::deque<Mesh> _meshes;
    std::deque<glm::mat4> _matrices;  // stable addresses: objects point at them
};

TEST(RenderPlannerTest, SeesBoxesInTheFrustumOnTheCamerasLayers) {
    struct Case {
        const char* what;
        glm::vec3 center;
        glm::vec3 size;
        int layer;
        std::uint32_t mask;
        bool seen;
    };
    const Case cases[] = {
        {"in front", {0, 0, 0}, {1, 1, 1}, 0, ~0u, true},
        {"behind the camera", {0, 0, -20}, {1, 1, 1}, 0, ~0u, false},
        {"beyond the far plane", {0, 0, kFar + 5}, {1, 1, 1}, 0, ~0u, false},
        {"nearer than the near plane", {0, 0, -10}, {0.1f, 0.1f, 0.1f}, 0, ~0u, false},
        {"far left", {-30, 0, 0}, {1, 1, 1}, 0, ~0u, false},
        {"far above", {0, 30, 0}, {1, 1, 1}, 0, ~0u, false},
        {"straddling the left plane", {-6.2f, 0, 0}, {2, 2, 2}, 0, ~0u, true},
        {"around the camera", {0, 0, -10}, {50, 50, 50}, 0, ~0u, true},
        {"on a layer the camera shows", {0, 0, 0}, {1, 1, 1}, 5, 1u << 5, true},
        {"on a layer the camera hides", {0, 0, 0}, {1, 1, 1}, 5, ~(1u << 5), false},
        {"on layer 31", {0, 0, 0}, {1, 1, 1}, 31, 1u << 31, true},
        {"on a layer below 0", {0, 0, 0}, {1, 1, 1}, -1, ~0u, false},
        {"on a layer above 31", {0, 0, 0}, {1, 1, 1}, 32, ~0u, false},
    };
    for (const Case& c : cases) {
        RenderPlanner planner;
        RenderPlanner::View view = PerspectiveView();
        view.cullingMask = c.mask;
        planner.Begin(view);
        EXPECT_EQ(planner.Sees(c.layer, Bounds(c.center, c.size)), c.seen) << c.what;
    }
}

TEST(RenderPlannerTest, DrawsOnlyWhatItSeesAndOutlinesOnlyWhatItSees) {
    PlannerScene scene;
    auto material = scene.NewMaterial();
    Mesh& mesh = scene.NewMesh();
    scene.Add({0, 0, 0}, {1, 1, 1}, *material, mesh);
    scene.Add({0, 0, -30}, {1, 1, 1}, *material, mesh);   // behind
    scene.Add({2, 0, 0}, {1, 1, 1}, *material, mesh, 3);  // hidden layer
    RenderPlanner planner;
    RenderPlanner::View view = PerspectiveView();
    view.cullingMask = ~(1u << 3);
    planner.Begin(view);
    planner.PlanObjects(scene.objects, scene.slots);
    EXPECT_EQ(planner.visibleCount(), 1u);
    ASSERT_EQ(planner.opaqueBatches().size(), 1u);
    EXPECT_EQ(planner.opaqueBatches()[0].count, 1u);
    EXPECT_EQ(PlannerScene::InstancePosition(planner, planner.opaqueBatches()[0].firstInstance), glm::vec3(0, 0, 0));

    const glm::mat4 seenMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(1, 1, 0));
    const glm::mat4 hiddenMatrix(1.0f);
    const std::vector<RenderPlanner::OutlineObject> outlines = {
        {Bounds({1, 1, 0}, {1, 1, 1}), &seenMatrix, 0, &mesh, {1, 0, 0, 1}, 4.0f},
        {Bounds({0, 0, -30}, {1, 1, 1}), &hiddenMatrix, 0, &mesh, {0, 1, 0, 1}, 4.0f},
        {Bounds({0, 0, 0}, {1, 1, 1}), &hiddenMatrix, 3, &mesh, {0, 0, 1, 1}, 4.0f},
    };
    planner.PlanOutlines(outlines);
    ASSERT_EQ(planner.outlineDraws().size(), 1u);
    EXPECT_EQ(planner.outlineDraws()[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(PlannerScene::InstancePosition(planner, planner.outlineDraws()[0].instance), glm::vec3(1, 1, 0));
    // Outlines draw untinted; the instance after the batches' is theirs.
    EXPECT_EQ(planner.outlineDraws()[0].instance, 1u);
    EXPECT_EQ(planner.instanceData()[RenderPlanner::InstanceFloats + 16], 1.0f);
}

TEST(RenderPlannerTest, OpaqueDrawsGroupedByMaterialAndMeshThenTransparentBackToFront) {
    PlannerScene scene;
    auto red = scene.NewMaterial(), blue = scene.NewMaterial();
    auto glass = scene.NewMaterial(RenderQueue::Transparent);
    auto overlay = scene.NewMaterial(RenderQueue::Overlay);
    Mesh& cube = scene.NewMesh();
    Mesh& plate = scene.NewMesh();
    // Interleaved on purpose: the plan regroups them.
    scene.Add({0, 0, 5}, {1, 1, 1}, *glass, cube);  // middle glass
    scene.Add({-1, 0, 0}, {1, 1, 1}, *red, cube);
    scene.Add({0, 0, 0}, {1, 1, 1}, *overlay, cube);  // nearest, but a later queue
    scene.Add({1, 0, 0}, {1, 1, 1}, *blue, cube);
    scene.Add({0, 0, 20}, {1, 1, 1}, *glass, cube);  // farthest glass
    scene.Add({-2, 0, 0}, {1, 1, 1}, *red, plate);
    scene.Add({2, 0, 0}, {1, 1, 1}, *red, cube);
    scene.Add({0, 0, -5}, {1, 1, 1}, *glass, cube);  // nearest glass

    RenderPlanner planner;
    planner.Begin(PerspectiveView());
    planner.PlanObjects(scene.objects, scene.slots);

    // Opaque: one batch per material and mesh, whatever the order they came in.
    const auto& opaque = planner.opaqueBatches();
    ASSERT_EQ(opaque.size(), 3u);
    int redCubes = 0;
    for (const auto& batch : opaque) {
        if (batch.material == red.get() && batch.mesh == &cube) redCubes = static_cast<int>(batch.count);
        for (const auto& other : opaque)
            if (&other != &batch) {
                EXPECT_FALSE(other.material == batch.material && other.mesh == batch.mesh);
            }
    }
    EXPECT_EQ(redCubes, 2);

    // Transparent: farthest first within a queue; the overlay queue after the transparent one. The
    // glass in a row shares one instanced batch.
    std::vector<float> depths;
    const auto& transparent = planner.transparentBatches();
    ASSERT_EQ(transparent.size(), 2u);
    for (const auto& batch : transparent)
        for (std::uint32_t i = 0; i < batch.count; ++i)
            depths.push_back(PlannerScene::InstancePosition(planner, batch.firstInstance + i).z);
    EXPECT_EQ(depths, (std::vector<float>{20, 5, -5, 0}));
    EXPECT_EQ(transparent.back().material, overlay.get());
}

TEST(RenderPlannerTest, OrthographicViewsSortTransparentDrawsAlongTheViewAxis) {
    PlannerScene scene;
    auto glass = scene.NewMaterial(RenderQueue::Transparent);
    Mesh& cube = scene.NewMesh();
    // Farther from the eye but nearer along the view axis: by distance it would draw first.
    scene.Add({9, 0, 2}, {1, 1, 1}, *glass, cube);
    scene.Add({0, 0, 4}, {1, 1, 1}, *glass, cube);
    RenderPlanner planner;
    planner.Begin(OrthographicView());
    planner.PlanObjects(scene.objects, scene.slots);
    const auto& batches = planner.transparentBatches();
    ASSERT_EQ(batches.size(), 1u);  // same material and mesh, in a row: one instanced batch
    EXPECT_EQ(PlannerScene::InstancePosition(planner, batches[0].firstInstance).z, 4.0f);
    EXPECT_EQ(PlannerScene::InstancePosition(planner, batches[0].firstInstance + 1).z, 2.0f);
}

TEST(RenderPlannerTest, BatchesMergeOnlyWhatDrawsTheSameInARow) {
    PlannerScene scene;
    auto red = scene.NewMaterial(), glass = scene.NewMaterial(RenderQueue::Transparent);
    auto tinted = scene.NewMaterial(RenderQueue::Transparent);
    Mesh& cube = scene.NewMesh();
    for (int i = 0; i < 4; ++i) scene.Add({static_cast<float>(i), 0, 0}, {1, 1, 1}, *red, cube);
    scene.objects[3].receiveShadows = false;  // its own batch: the shader is told per batch
    scene.objects[1].tint = glm::vec4(0.5f);  // the tint is per instance: it still batches
    // Glass, other glass, glass from far to near: the middle one breaks the run.
    scene.Add({0, 0, 30}, {1, 1, 1}, *glass, cube);
    scene.Add({0, 0, 20}, {1, 1, 1}, *tinted, cube);
    scene.Add({0, 0, 10}, {1, 1, 1}, *glass, cube);

    RenderPlanner planner;
    planner.Begin(PerspectiveView());
    planner.PlanObjects(scene.objects, scene.slots);
    ASSERT_EQ(planner.opaqueBatches().size(), 2u);
    EXPECT_EQ(planner.opaqueBatches()[0].count, 3u);
    EXPECT_TRUE(planner.opaqueBatches()[0].receiveShadows);
    EXPECT_EQ(planner.opaqueBatches()[1].count, 1u);
    EXPECT_FALSE(planner.opaqueBatches()[1].receiveShadows);
    EXPECT_EQ(planner.transparentBatches().size(), 3u);
    // The instances of a batch lie one after another, with their own tints.
    const auto& first = planner.opaqueBatches()[0];
    float tints = 0.0f;
    for (std::uint32_t i = 0; i < first.count; ++i)
        tints += planner.instanceData()[(first.firstInstance + i) * RenderPlanner::InstanceFloats + 16];
    EXPECT_FLOAT_EQ(tints, 2.5f);

    // Without instancing every renderer draws alone.
    RenderPlanner::View single = PerspectiveView();
    single.instancing = false;
    planner.Begin(single);
    planner.PlanObjects(scene.objects, scene.slots);
    EXPECT_EQ(planner.opaqueBatches().size(), 4u);
    EXPECT_EQ(planner.transparentBatches().size(), 3u);
    EXPECT_EQ(planner.instanceData().size(), 7 * RenderPlanner::InstanceFloats);
}

TEST(RenderPlannerTest, SkipsSlotsWhoseShaderCannotDraw) {
    PlannerScene scene;
    auto material = scene.NewMaterial();
    Mesh& cube = scene.NewMesh();
    scene.Add({0, 0, 0}, {1, 1, 1}, *material, cube);
    scene.slots[0].drawable = false;
    RenderPlanner planner;
    planner.Begin(PerspectiveView());
    planner.PlanObjects(scene.objects, scene.slots);
    EXPECT_EQ(planner.visibleCount(), 1u);
    EXPECT_TRUE(planner.opaqueBatches().empty());
}

/// A shadow from straight above, for the view of PerspectiveView up to `distance`.
RenderPlanner::ShadowRequest ShadowFromAbove(float distance = 30.0f) {
    RenderPlanner::ShadowRequest request;
    request.lightForward = glm::vec3(0, -1, 0);
    const float tanHalf = std::tan(glm::radians(kFieldOfView) * 0.5f);
    std::size_t corner = 0;
    for (float z : {kNear, distance})
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                request.viewCorners[corner++] = kEye + glm::vec3(x * tanHalf * z, y * tanHalf * z, z);
    request.resolution = 1024;
    return request;
}

/// Whether every corner of `box` projects inside the shadow map.
bool InsideShadowMap(const RenderPlanner::ShadowFit& fit, const Bounds& box) {
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? box.max().x : box.min().x, i & 2 ? box.max().y : box.min().y,
                               i & 4 ? box.max().z : box.min().z);
        const glm::vec4 p = fit.viewProjection * glm::vec4(corner, 1.0f);
        const glm::vec3 ndc = glm::vec3(p) / p.w;
        if (glm::any(glm::greaterThan(glm::abs(ndc), glm::vec3(1.0f)))) return false;
    }
    return true;
}

TEST(RenderPlannerTest, ShadowMapFitsTheCastersOverWhatTakesShadows) {
    PlannerScene scene;
    auto stone = scene.NewMaterial(), glass = scene.NewMaterial(RenderQueue::Transparent);
    Mesh& cube = scene.NewMesh();
    Mesh& floorMesh = scene.NewMesh();
    const std::size_t floor = scene.Add({0, -1, 10}, {60, 0.2f, 60}, *stone, floorMesh);
    scene.objects[floor].castShadows = false;
    const std::size_t brick = scene.Add({0, 0, 0}, {1, 1, 1}, *stone, cube);
    // Above the view, yet between the light and the floor in view: it casts.
    const std::size_t overhead = scene.Add({1, 25, 2}, {1, 1, 1}, *stone, cube);
    const std::size_t farAway = scene.Add({300, 0, 0}, {1, 1, 1}, *stone, cube);
    const std::size_t seeThrough = scene.Add({-1, 0, 1}, {1, 1, 1}, *glass, cube);

    RenderPlanner planner;
    planner.Begin(PerspectiveView());
    const RenderPlanner::ShadowFit& fit = planner.PlanShadow(scene.objects, scene.slots, ShadowFromAbove());
    ASSERT_TRUE(fit.enabled);
    for (std::size_t caster : {brick, overhead, seeThrough})
        EXPECT_TRUE(InsideShadowMap(fit, scene.objects[caster].bounds)) << "caster " << caster;
    EXPECT_FALSE(InsideShadowMap(fit, scene.objects[farAway].bounds));
    // Cropped to the casters, not spread over the whole floor.
    EXPECT_LT(fit.texelWorldSize * 1024.0f, 5.0f);

    // One batch of the opaque casters in reach; the glass and the far brick cast nothing.
    ASSERT_EQ(planner.shadowBatches().size(), 1u);
    const auto& batch = planner.shadowBatches()[0];
    EXPECT_EQ(batch.mesh, &cube);
    EXPECT_EQ(batch.shader, nullptr);
    ASSERT_EQ(batch.count, 2u);
    EXPECT_EQ(PlannerScene::InstancePosition(planner, batch.firstInstance), glm::vec3(0, 0, 0));
    EXPECT_EQ(PlannerScene::InstancePosition(planner, batch.firstInstance + 1), glm::vec3(1, 25, 2));
    // The lookup matrix maps what the map covers to texture coordinates 0..1.
    const glm::vec4 centre = fit.lookupMatrix * glm::vec4(0, 0, 0, 1);
    EXPECT_GT(centre.x, 0.0f);
    EXPECT_LT(centre.x, 1.0f);
}

TEST(RenderPlannerTest, NoShadowWithoutReceiversOrCastersInView) {
    PlannerScene scene;
    auto stone = scene.NewMaterial();
    Mesh& cube = scene.NewMesh();
    scene.Add({0, 0, 0}, {1, 1, 1}, *stone, cube);
    scene.objects[0].receiveShadows = false;
    RenderPlanner planner;
    planner.Begin(PerspectiveView());
    EXPECT_FALSE(planner.PlanShadow(scene.objects, scene.slots, ShadowFromAbove()).enabled);

    // Takes shadows, but nothing casts: the far brick is outside the receivers' reach.
    scene.objects[0].receiveShadows = true;
    scene.objects[0].castShadows = false;
    scene.Add({300, 0, 0}, {1, 1, 1}, *stone, cube);
    EXPECT_FALSE(planner.PlanShadow(scene.objects, scene.slots, ShadowFromAbove()).enabled);
    EXPECT_TRUE(planner.shadowBatches().empty());

    // A caster on a layer the camera hides casts nothing either.
    scene.Add({0, 0, 0.5f}, {1, 1, 1}, *stone, cube, 4);
    RenderPlanner::View view = PerspectiveView();
    view.cullingMask = ~(1u << 4);
    planner.Begin(view);
    EXPECT_FALSE(planner.PlanShadow(scene.objects, scene.slots, ShadowFromAbove()).enabled);
}

}  // namespace
}  // namespace Kestrum::Tests
