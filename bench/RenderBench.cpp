// Rendering: 2,000 bricks of 20 mesh-material kinds (5 sizes x 4 colours) under one shadowed light,
// drawn with instanced batches and with one draw call per renderer, in the same run.
//
// Counters per frame: opaque_draws (the target: at most 20 instanced, against 2,000), shadow_draws,
// instances, triangles, and the render system's own CPU time: cull_ms, batch_ms (sorting, batching,
// instance data) and submit_ms (GL calls), with cpu_ms their sum (the target: under 2 ms).
// On a software GPU (llvmpipe) submit_ms also holds the vertex shading the driver does inside each draw
// call on the calling thread; on a phone that is the GPU's work. The runs with draws:0 make every GL call
// but the draws themselves and so measure the engine's own CPU cost.
#include <array>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using namespace Kestrum::Engine;

constexpr int kColumns = 40, kRows = 50;  // 2,000 bricks
constexpr float kSpacing = 2.6f;

void BuildBricks(Scene& scene, std::vector<Transform*>& bricks) {
    const std::array<Primitives::BrickSize, 5> sizes = {{{1, 1, 3}, {1, 2, 3}, {2, 2, 3}, {2, 4, 3}, {1, 4, 3}}};
    const std::array<glm::vec4, 4> colors = {
        {{0.84f, 0.12f, 0.11f, 1}, {0.99f, 0.78f, 0.08f, 1}, {0.06f, 0.36f, 0.78f, 1}, {0.96f, 0.96f, 0.94f, 1}}};
    std::array<std::shared_ptr<Material>, 4> materials;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        materials[i] = std::make_shared<Material>();
        materials[i]->SetColor(colors[i]);
    }
    GameObject* camera = scene.CreateGameObject("Camera");
    camera->SetTag("MainCamera");
    const glm::vec3 centre(kColumns * kSpacing * 0.5f, 0.0f, kRows * kSpacing * 0.5f);
    camera->transform().SetPosition(centre + glm::vec3(0.0f, 170.0f, -0.01f));
    camera->transform().LookAt(centre);
    camera->AddComponent<Camera>()->SetFarClipPlane(400.0f);
    GameObject* sun = scene.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun->AddComponent<Light>();
    for (int z = 0; z < kRows; ++z)
        for (int x = 0; x < kColumns; ++x) {
            const int kind = (x * 7 + z * 3) % 20;
            GameObject* brick = scene.CreateGameObject("Brick");
            brick->transform().SetPosition({static_cast<float>(x) * kSpacing, 0.0f, static_cast<float>(z) * kSpacing});
            brick->transform().SetEulerAngles({0.0f, static_cast<float>((x + z) % 4) * 90.0f, 0.0f});
            brick->AddComponent<MeshFilter>(Primitives::Brick(sizes[static_cast<std::size_t>(kind % 5)]));
            brick->AddComponent<MeshRenderer>(materials[static_cast<std::size_t>(kind / 5)]);
            bricks.push_back(&brick->transform());
        }
}

/// Arguments: instanced (1) or one draw per renderer (0); bricks moving every frame (1) or still (0);
/// draw calls made (1) or every GL call but the draws (0), which leaves the engine's own cost.
void BM_RenderBricks(benchmark::State& state) {
    const bool instanced = state.range(0) != 0, moving = state.range(1) != 0, draws = state.range(2) != 0;
    Kestrum::Tests::TempDirectory data;
    EngineOptions options;
    options.mode = RunMode::Offscreen;
    options.fps = 60;
    options.width = 540;
    options.height = 960;
    options.dataDir = data.Path();
    Kestrum::Engine::Engine engine(options);
    if (!engine.Initialize() || !engine.graphics() || !RenderSystem::Instance()) {
        state.SkipWithError("no offscreen GPU");
        return;
    }
    std::vector<Transform*> bricks;
    engine.world().RegisterScene("Bench", [&](Scene& scene) { BuildBricks(scene, bricks); });
    engine.world().LoadScene("Bench");
    RenderSystem& renderer = *RenderSystem::Instance();
    renderer.SetInstancing(instanced);
    renderer.SetDrawCallsEnabled(draws);
    RenderSettings::shadowDistance = 400.0f;  // the whole field casts and receives shadows
    engine.Step();                            // uploads meshes and compiles shaders
    engine.Step();

    double cull = 0, batch = 0, submit = 0;
    RenderSystem::FrameStats last;
    int frames = 0;
    float phase = 0.0f;
    for (auto _ : state) {
        if (moving) {
            // Every brick moves a little, as loose bricks do: matrices and bounds must be recomputed.
            phase += 0.01f;
            for (Transform* t : bricks) t->SetPosition(t->position() + glm::vec3(0.0f, std::sin(phase) * 0.001f, 0.0f));
        }
        engine.Step();
        last = renderer.lastFrameStats();
        cull += last.cullMilliseconds;
        batch += last.batchMilliseconds;
        submit += last.submitMilliseconds;
        ++frames;
    }
    const double n = frames > 0 ? frames : 1;
    state.counters["opaque_draws"] = last.opaqueDrawCalls;
    state.counters["shadow_draws"] = last.shadowDrawCalls;
    state.counters["instances"] = last.instances;
    state.counters["triangles"] = static_cast<double>(last.triangles);
    state.counters["cull_ms"] = cull / n;
    state.counters["batch_ms"] = batch / n;
    state.counters["submit_ms"] = submit / n;
    state.counters["cpu_ms"] = (cull + batch + submit) / n;
    RenderSettings::Reset();
}
BENCHMARK(BM_RenderBricks)
    ->ArgNames({"instanced", "moving", "draws"})
    ->Args({1, 0, 1})
    ->Args({0, 0, 1})
    ->Args({1, 0, 0})
    ->Args({0, 0, 0})
    ->Args({1, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
