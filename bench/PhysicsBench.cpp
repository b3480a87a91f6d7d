// Physics step cost for the brick box: 150 loose bricks dropped into a box at once, timed while
// they fall and pile up, and again once the pile has come to rest.
// Targets: a step under 3 ms while they fall, under 1 ms at rest (box or compound-box bricks).
#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexMeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace Kestrum::Engine;

namespace {

constexpr int kBricks = 150;
// A 2x4 brick: 1.6 long, 0.8 wide, 0.96 tall (studs of 0.2 on top in the compound variant).
constexpr glm::vec3 kBrickSize{0.8f, 0.96f, 1.6f};

enum class BrickShape { Box = 0, CompoundBox = 1, ConvexHull = 2 };

class BrickBox {
public:
    explicit BrickBox(BrickShape shape) {
        Log::SetConsole(true, LogLevel::Warning);
        EngineOptions options;
        options.mode = RunMode::NoRender;
        _engine = std::make_unique<Engine>(options);
        _engine->Initialize();
        _physics = PhysicsWorld::Instance();
        // Floor and four walls around a 12 x 10 area: the bricks end up two or three deep.
        Wall({0, -0.5f, 0}, {14, 1, 12});
        Wall({-6.5f, 3, 0}, {1, 8, 12});
        Wall({6.5f, 3, 0}, {1, 8, 12});
        Wall({0, 3, -5.5f}, {14, 8, 1});
        Wall({0, 3, 5.5f}, {14, 8, 1});
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-0.2f, 0.2f), angle(0.0f, 360.0f);
        // Five layers of 30 bricks, spread above the box, each turned at random.
        for (int i = 0; i < kBricks; ++i) {
            int layer = i / 30, slot = i % 30;
            glm::vec3 p{-4.5f + 1.8f * static_cast<float>(slot % 6) + jitter(random),
                        2.0f + 1.6f * static_cast<float>(layer),
                        -4.0f + 2.0f * static_cast<float>(slot / 6) + jitter(random)};
            Brick(shape, p, glm::vec3(angle(random), angle(random), angle(random)));
        }
        _physics->SyncTransforms();
    }
    ~BrickBox() {
        _engine.reset();
        Log::SetConsole(true, LogLevel::Info);
    }

    void Step() { _physics->Simulate(Time::fixedDeltaTime()); }
    int Awake() const { return _physics->AwakeBodyCount(); }

private:
    void Wall(const glm::vec3& position, const glm::vec3& size) {
        auto* go = GameObject::Create("Wall");
        go->transform().SetPosition(position);
        go->AddComponent<BoxCollider>(glm::vec3(0.0f), size);
    }
    void Brick(BrickShape shape, const glm::vec3& position, const glm::vec3& euler) {
        auto* go = GameObject::Create("Brick");
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        switch (shape) {
            case BrickShape::Box: go->AddComponent<BoxCollider>(glm::vec3(0.0f), kBrickSize); break;
            case BrickShape::CompoundBox: {
                // The brick's body and, as a child, the slab of studs on top.
                go->AddComponent<BoxCollider>(glm::vec3(0.0f), kBrickSize);
                auto* studs = GameObject::Create("Studs", &go->transform());
                studs->transform().SetLocalPosition({0.0f, kBrickSize.y * 0.5f + 0.1f, 0.0f});
                studs->AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(0.6f, 0.2f, 1.4f));
                break;
            }
            case BrickShape::ConvexHull: {
                std::vector<glm::vec3> points;
                glm::vec3 h = kBrickSize * 0.5f;
                for (int c = 0; c < 8; ++c)
                    points.push_back({(c & 1) ? h.x : -h.x, (c & 2) ? h.y : -h.y, (c & 4) ? h.z : -h.z});
                for (int s = 0; s < 8; ++s)  // the studs' top corners
                    points.push_back({(s & 1) ? 0.3f : -0.3f, h.y + 0.2f, -0.7f + 0.2f * static_cast<float>(s / 2)});
                go->AddComponent<ConvexMeshCollider>(points);
                break;
            }
        }
        go->AddComponent<Rigidbody>();
    }

    std::unique_ptr<Engine> _engine;
    PhysicsWorld* _physics = nullptr;
};

using Clock = std::chrono::steady_clock;

// Each iteration drops a fresh set of bricks and times the first 150 steps (3 s of game time),
// from the drop through the impacts to the pile still shifting.
void BM_PhysicsStepWhileFalling(benchmark::State& state) {
    auto shape = static_cast<BrickShape>(state.range(0));
    double total = 0.0, worst = 0.0;
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<BrickBox>(shape);
        state.ResumeTiming();
        for (int i = 0; i < 150; ++i) {
            auto begin = Clock::now();
            box->Step();
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            total += ms;
            worst = std::max(worst, ms);
            ++steps;
        }
        state.PauseTiming();
        box.reset();
        state.ResumeTiming();
    }
    state.counters["step_ms"] = total / static_cast<double>(std::max(steps, 1L));
    state.counters["worst_step_ms"] = worst;
}
BENCHMARK(BM_PhysicsStepWhileFalling)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("shape")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The bricks have settled (every body asleep, or 30 s of game time at most); one step per iteration.
// `awake` counts the bodies still awake when it was measured.
void BM_PhysicsStepAtRest(benchmark::State& state) {
    BrickBox box(static_cast<BrickShape>(state.range(0)));
    int settle = 0;
    while (box.Awake() > 0 && settle < 1500) {
        box.Step();
        ++settle;
    }
    for (auto _ : state) box.Step();
    state.counters["settle_steps"] = settle;
    state.counters["awake"] = box.Awake();
}
BENCHMARK(BM_PhysicsStepAtRest)->Arg(0)->Arg(1)->Arg(2)->ArgName("shape")->Unit(benchmark::kMillisecond);

}  // namespace
