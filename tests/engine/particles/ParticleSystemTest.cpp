/*
 * Checks particle emission, motion, curves, billboard geometry and drawing. The simulation tests
 * set up a seeded system, start it with Play or Emit, and move time on either by whole engine
 * frames or by direct Simulate calls. Curves and billboard corners are plain calculations and run
 * without an engine. The last test renders real frames and reads pixels back, with the renderer's
 * count of drawn particles telling apart what a pixel cannot show.
 */
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

using namespace Kestrum::Engine;

class ParticleSystemTest : public Kestrum::Tests::EngineFixture {
protected:
    ParticleSystem* Make() {
        auto* ps = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
        // A fixed seed makes the random draws the same on every run.
        ps->SetSeed(7);
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstsComeOutOnTimeAndParticlesDieAtTheEndOfTheirLife) {
    auto* ps = Make();
    ps->bursts = {{0.0f, 30}, {0.5f, 20}};
    // Equal bounds take the spread out of the lifetime, so the particles of one burst die together
    // and the counts can be exact.
    ps->startLifetime = {1.0f, 1.0f};
    ps->duration = 2.0f;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 30);  // the burst at 0 comes out when played
    // 29 frames are 0.483 s, just short of the second burst. The next two make 0.517 s and bring
    // it out.
    Step(29);
    EXPECT_EQ(ps->particleCount(), 30);
    Step(2);
    EXPECT_EQ(ps->particleCount(), 50);
    Step(31);  // just past 1 s: the first burst is gone
    EXPECT_EQ(ps->particleCount(), 20);
    // Now 182 frames or about 3 s have passed. That is beyond the duration of 2 s and beyond the
    // second burst's end at 1.5 s, so the system has stopped by itself.
    Step(120);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndTheRateFollowsTime) {
    auto* ps = Make();
    ps->maxParticles = 25;
    // Emit works without Play, and the 75 particles above the cap are dropped.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 25);
    ps->Clear();
    ps->maxParticles = 1000;
    ps->rateOverTime = 60.0f;
    ps->startLifetime = 10.0f;
    ps->Play();
    // 60 frames at 60 particles per second give 60. The tolerance of one allows for rounding in
    // the summed time, and the 10 s lifetime keeps any from dying during the count.
    Step(60);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
    ps->Stop();
    Step(30);
    EXPECT_NEAR(ps->particleCount(), 60, 1);  // stopping ends emission, not the flying particles
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ConeShootsAlongForwardAndGravityAndDragBendTheFlight) {
    auto* ps = Make();
    ps->transform().SetPosition({0, 0, 0});
    ps->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // forward points up
    // With no angle and no radius the cone shrinks to a line, so the velocity is exactly the start
    // speed along forward.
    ps->angle = 0.0f;
    ps->radius = 0.0f;
    ps->startSpeed = 10.0f;
    ps->gravityModifier = 1.0f;
    ps->startLifetime = 5.0f;
    ps->Emit(1);
    const auto& p = ps->particles().front();
    EXPECT_NEAR(p.velocity.y, 10.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-4f);
    // Half a second of gravity takes 4.905 off the speed, leaving 5.095.
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->particles().front().velocity.y, 10.0f - 9.81f * 0.5f, 1e-3f);

    ps->Clear();
    ps->gravityModifier = 0.0f;
    ps->drag = 1.0f;
    ps->Emit(1);
    // Each step of 0.01 s with a drag of 1 keeps 99 % of the speed, so ten steps leave about
    // 9.044. The step size matters: a single step of 0.1 s by the same rule would leave 9.0.
    for (int i = 0; i < 10; ++i) ps->Simulate(0.01f);
    EXPECT_NEAR(ps->particles().front().velocity.y, 10.0f * std::pow(0.99f, 10.0f), 1e-3f);
}

TEST(ParticleCurvesTest, CurvesAndGradientsInterpolateBetweenKeys) {
    ParticleCurve curve{{{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}}};
    // 0.25 lies halfway between the keys 1 and 2, and 0.75 halfway between 2 and 0. Past the last
    // key its value holds, and a curve without keys gives 1, which leaves a multiplied value
    // unchanged.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(ParticleCurve{}.Evaluate(0.3f), 1.0f);
    ParticleGradient fade{{{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}}};
    EXPECT_FLOAT_EQ(fade.Evaluate(0.5f).a, 0.5f);
}

TEST(ParticleRendererMathTest, BillboardCornersFaceTheCameraAndTurnWithTheRotation) {
    glm::vec3 c[4];
    // The corners lie half the width and half the height from the center along the camera's right
    // and up axes. Corners 0 and 2 are opposite each other.
    ParticleRenderer::Corners({0, 0, 0}, 2.0f, 1.0f, 0.0f, {1, 0, 0}, {0, 1, 0}, c);
    EXPECT_EQ(c[0], glm::vec3(-1, -0.5f, 0));
    EXPECT_EQ(c[2], glm::vec3(1, 0.5f, 0));
    ParticleRenderer::Corners({0, 0, 0}, 2.0f, 1.0f, 90.0f, {1, 0, 0}, {0, 1, 0}, c);
    // After the quarter turn the half height of 0.5 lies along x and the half width of 1 along y.
    EXPECT_NEAR(c[1].x, 0.5f, 1e-5f);  // the long side now runs up
    EXPECT_NEAR(c[1].y, 1.0f, 1e-5f);
}

class ParticleRenderTest : public Kestrum::Tests::RenderFixture {};

TEST_F(ParticleRenderTest, ParticlesDrawInFrontOfTheCameraAndHideBehindOpaqueGeometry) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    auto* object = GameObject::Create("Particles");
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->shape = ParticleSystem::EmitterShape::Point;
    // Without speed the particle stays at the origin, in the middle of the camera's view, where
    // the pixel is read.
    ps->startSpeed = 0.0f;
    ps->startSize = 4.0f;
    ps->startRotation = 0.0f;
    ps->startLifetime = 10.0f;
    ps->startColors = {{1.0f, 0.0f, 0.0f, 1.0f}};
    ps->shapes = {ParticleSystem::ParticleShape::Circle};
    ps->Emit(1);
    Step();
    ASSERT_NE(ParticleRenderer::Instance(), nullptr);
    EXPECT_EQ(ParticleRenderer::Instance()->lastDrawnParticles(), 1);
    EXPECT_TRUE(Kestrum::Tests::ColorNear(ScreenPixel(kWidth / 2, kHeight / 2), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(Kestrum::Tests::ColorNear(ScreenPixel(1, 1), {0, 0, 0, 1}, 0.02f));  // a disc: the corners stay clear

    // An opaque wall between the camera and the particle hides it.
    AddMesh("Wall", Primitives::Cube(), Unlit({0, 0, 1, 1}), {0, 0, -3}, {20, 20, 0.1f});
    Step();
    EXPECT_TRUE(Kestrum::Tests::ColorNear(ScreenPixel(kWidth / 2, kHeight / 2), {0, 0, 1, 1}, 0.02f));

    // A camera that does not draw the particle's layer leaves it out.
    object->SetLayer(5);
    // Clears only bit 5 of the mask, so the wall is still drawn. It covers the middle pixel either
    // way, which is why the count is checked here.
    Camera::main()->SetCullingMask(~(1u << 5));
    Step();
    EXPECT_EQ(ParticleRenderer::Instance()->lastDrawnParticles(), 0);
}
