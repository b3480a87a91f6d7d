// The gallery scene draws as a real scene would: batched bricks, one see-through brick, an outline, shadows.
#include <set>
#include <utility>

#include "app/dev/DevelopmentScenes.h"
#include "app/scenes/GameScenes.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

TEST(GallerySceneTest, BricksOfOneKindShareADrawCall) {
    // Declared before the engine, so the engine that uses the directory is destroyed first.
    TempDirectory data;
    EngineOptions options;
    options.mode = RunMode::Offscreen;
    options.fps = 60;
    options.seed = TestSeed();
    options.width = 135;
    options.height = 240;
    options.dataDir = data.Path();
    Kestrum::Engine::Engine engine(options);
    ASSERT_TRUE(engine.Initialize());
    // The draw counts below need a renderer, so without one the test is skipped rather than
    // failed.
    if (!engine.graphics()) GTEST_SKIP() << "no offscreen GPU here";
    RegisterGameScenes(engine);
    RegisterDevelopmentScenes(engine.world());
    ASSERT_TRUE(engine.world().LoadScene("gallery"));
    engine.Step();
    engine.Step();

    // A kind is a mesh and a material by address: two equal materials held as separate objects
    // would count as two kinds.
    std::set<std::pair<const Mesh*, const Material*>> kinds;
    int opaque = 0;
    for (MeshRenderer* r : MeshRenderer::enabledRenderers())
        if (!r->sharedMaterial()->transparent()) {
            kinds.insert({r->mesh(), r->sharedMaterial().get()});
            ++opaque;
        }
    const auto& stats = RenderSystem::Instance()->lastFrameStats();
    EXPECT_GT(opaque, 40);
    // At most one draw call for each kind, so a batch that splits shows up here.
    EXPECT_LE(stats.opaqueDrawCalls, static_cast<int>(kinds.size()))
        << opaque << " renderers of " << kinds.size() << " kinds";
    // Fewer than half as many calls as renderers: 50 bricks pass with 24 calls and fail with 25.
    // It also catches a scene where nearly every brick is a kind of its own, which the check above
    // would let through.
    EXPECT_LT(stats.opaqueDrawCalls * 2, opaque) << "bricks of one kind are instanced";
    EXPECT_GT(stats.transparentDrawCalls, 0);
    EXPECT_GT(stats.outlineDrawCalls, 0);
    EXPECT_GT(stats.shadowDrawCalls, 0);
    // The settings are static and would otherwise carry over from the gallery into the next test.
    RenderSettings::Reset();
}

}  // namespace
}  // namespace Kestrum::Tests
