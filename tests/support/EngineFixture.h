#pragma once
// A headless engine for tests: no window, no rendering, a fixed 1/60 s frame, a fixed seed, a
// temporary data directory.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/TempDirectory.h"
#include "engine/app/Engine.h"
#include "engine/core/Time.h"

namespace Kestrum::Tests {

/// The run seed of every test's engine, so that a test repeats exactly however often and beside
/// whatever it runs: generators such as the box shake's draw from it. KESTRUM_TEST_SEED plays the
/// suite with another one.
inline std::uint64_t TestSeed() {
    const char* given = std::getenv("KESTRUM_TEST_SEED");
    return given && *given ? std::strtoull(given, nullptr, 10) : 20240611;
}

class EngineFixture : public ::testing::Test {
protected:
    /// Options for the engine made in SetUp; change them in a derived fixture's constructor.
    Kestrum::Engine::EngineOptions options;

    void SetUp() override {
        options.mode = Kestrum::Engine::RunMode::NoRender;
        if (options.fps == 0) options.fps = 60;
        if (!options.seed) options.seed = TestSeed();
        if (options.dataDir.empty()) options.dataDir = dataDir.Path();
        engine = std::make_unique<Kestrum::Engine::Engine>(options);
        ASSERT_TRUE(engine->Initialize());
    }
    void TearDown() override { engine.reset(); }

    /// Runs `n` frames.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    /// Runs frames until `done` answers true, at most `maxFrames`; answers whether it did.
    template <class F>
    bool StepUntil(F done, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->Step();
        }
        return done();
    }
    Kestrum::Engine::World& world() { return engine->world(); }

    TempDirectory dataDir;
    std::unique_ptr<Kestrum::Engine::Engine> engine;
};

}  // namespace Kestrum::Tests
