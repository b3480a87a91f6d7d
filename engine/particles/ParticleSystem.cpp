/*
 * Emits and moves particles on the CPU. Play starts the clock, and Update passes the frame time to
 * Simulate, which emits for the step, moves every particle and then removes the expired ones.
 * Particles are placed in world space at birth, so moving the emitter later does not drag them
 * along. Enabled systems stand in the shared list `_enabled` as raw pointers, so each must leave
 * it before it is destroyed.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/RandomSeeds.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Kestrum::Engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float Uniform(std::minstd_rand& random) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random); }

/// A direction spread evenly over the sphere.
glm::vec3 RandomDirection(std::minstd_rand& random) {
    // Equal slices of a sphere's height have equal area, so an even z gives an even spread. The
    // ring radius follows from z: 0.6 gives 0.8.
    const float z = Uniform(random) * 2.0f - 1.0f;
    const float a = Uniform(random) * kTwoPi;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

// A fixed value draws no random number. Otherwise a range of 2 to 6 with a draw of 0.25 gives 3.
float ParticleRange::Pick(std::minstd_rand& random) const {
    return min == max ? min : min + (max - min) * Uniform(random);
}

// Keys must be in ascending time. Times outside them take the nearest end's value, and no keys
// give the neutral factor 1. Keys (0, 1) and (1, 0) give 0.75 at t = 0.25; two keys at one time
// make a step.
float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].first) continue;
        const auto& [t0, v0] = keys[i - 1];
        const auto& [t1, v1] = keys[i];
        return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
    }
    return keys.back().second;
}

// Works like ParticleCurve::Evaluate, blending alpha along with the colour; without keys, white
// leaves the particle's own colour unchanged.
glm::vec4 ParticleGradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].first) continue;
        const auto& [t0, c0] = keys[i - 1];
        const auto& [t1, c1] = keys[i];
        return t1 > t0 ? glm::mix(c0, c1, (t - t0) / (t1 - t0)) : c1;
    }
    return keys.back().second;
}

ParticleSystem::ParticleSystem() : _random(RandomSeeds::Next("ParticleSystem")) {}

// Copies the settings only. The particles, the clock and the registration start fresh; a copied
// `_registered` would keep the new system out of the list.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), ParticleSystemSettings(other), _random(RandomSeeds::Next("ParticleSystem")) {}

ParticleSystem::~ParticleSystem() { Unregister(); }

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    if (!_registered) {
        _enabled.push_back(this);
        _registered = true;
    }
}

void ParticleSystem::OnDisable() { Unregister(); }

void ParticleSystem::Unregister() {
    if (!_registered) return;
    std::erase(_enabled, this);
    _registered = false;
}

// Restarts the cycle but keeps the particles already alive.
void ParticleSystem::Play() {
    _playing = true;
    _time = 0.0f;
    _emitAccumulator = 0.0f;
    // Bursts at the very start come out at once, so a system played this frame shows this frame.
    for (const Burst& burst : bursts)
        if (burst.time <= 0.0f) Emit(burst.count);
}

// Without `clear`, living particles go on moving and ageing, as Simulate moves them whether or not
// the system plays.
void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

// Whatever exceeds maxParticles is dropped, not saved for later. This works on a stopped system
// too.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    const Transform& t = transform();
    const glm::quat rotation = t.rotation();
    glm::vec3 localPosition(0.0f);
    glm::vec3 localDirection(0.0f, 0.0f, 1.0f);
    switch (shape) {
        case EmitterShape::Point: localDirection = RandomDirection(_random); break;
        case EmitterShape::Sphere:
            localDirection = RandomDirection(_random);
            // The cube root fills the volume evenly: half the radius encloses an eighth of it, and
            // a draw of 0.125 gives just that half.
            localPosition = localDirection * radius * std::cbrt(Uniform(_random));
            break;
        case EmitterShape::Cone: {
            const float a = Uniform(_random) * kTwoPi;
            // The square root does the same for the disc's area: a draw of 0.25 gives half the
            // radius.
            const float r = radius * std::sqrt(Uniform(_random));
            localPosition = {r * std::cos(a), r * std::sin(a), 0.0f};
            // Directions spread evenly over the cap within `angle` of the axis.
            const float cosMax = std::cos(glm::radians(std::clamp(angle, 0.0f, 180.0f)));
            // An angle of 60 gives z between 0.5 and 1; an angle of 0 always gives 1, straight
            // along the axis.
            const float z = 1.0f - Uniform(_random) * (1.0f - cosMax);
            const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            const float b = Uniform(_random) * kTwoPi;
            localDirection = {s * std::cos(b), s * std::sin(b), z};
            break;
        }
        case EmitterShape::Box:
            // Centred on the emitter, half of boxSize to each side; the direction stays the local
            // +Z.
            localPosition = (glm::vec3(Uniform(_random), Uniform(_random), Uniform(_random)) - 0.5f) * boxSize;
            break;
    }

    Particle p;
    p.position = t.TransformPoint(localPosition);
    // Only the rotation is applied, so the emitter's scale moves the start position but does not
    // change the speed.
    p.velocity = rotation * localDirection * startSpeed.Pick(_random);
    // The minimum keeps the renderer's division of age by lifetime away from zero.
    p.lifetime = std::max(0.01f, startLifetime.Pick(_random));
    p.size = startSize.Pick(_random);
    p.aspect = startAspect.Pick(_random);
    p.rotation = startRotation.Pick(_random);
    p.angularVelocity = angularVelocity.Pick(_random);
    // The setting is in turns per second, the phase in radians.
    p.flipSpeed = flipSpeed.Pick(_random) * kTwoPi;
    p.flipPhase = Uniform(_random) * kTwoPi;
    p.swayPhase = Uniform(_random) * kTwoPi;
    if (!startColors.empty()) p.color = startColors[static_cast<std::size_t>(_random() % startColors.size())];
    if (!shapes.empty()) p.shape = shapes[static_cast<std::size_t>(_random() % shapes.size())];
    _particles.push_back(p);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// New particles are emitted before the motion, so they also move and age by the whole step.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;

    // Emission for this step of the cycle.
    if (_playing) {
        const float from = _time;
        const float to = _time + dt;
        // The start of the step is excluded and its end included, so a burst on a boundary fires
        // once; those at time 0 were fired by Play.
        for (const Burst& burst : bursts)
            if (burst.time > from && burst.time <= to) Emit(burst.count);
        if (rateOverTime > 0.0f) {
            // Carries the fraction over: 10 per second at 0.25 s gives 2.5, so 2 come out now and
            // 3 in the next step.
            _emitAccumulator += rateOverTime * dt;
            const int n = static_cast<int>(_emitAccumulator);
            _emitAccumulator -= static_cast<float>(n);
            Emit(n);
        }
        _time = to;
        if (_time >= duration) {
            if (looping) {
                // With a duration of 2, a step to 2.2 wraps to 0.2, and the loop below fires the
                // new cycle's bursts up to there. The lower bound avoids a modulus of zero.
                _time = std::fmod(_time, std::max(duration, 1e-3f));
                for (const Burst& burst : bursts)
                    if (burst.time <= _time) Emit(burst.count);
            } else {
                _playing = false;
            }
        }
    }

    // Motion: gravity, drag and a sideways flutter across the fall.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    for (Particle& p : _particles) {
        p.age += dt;
        glm::vec3 acceleration = gravity;
        if (swayAmplitude != 0.0f) {
            const float s = std::sin(p.swayPhase + p.age * swayFrequency * kTwoPi);
            // The two axes swing at different rates and phases, so the path does not repeat along
            // one line.
            acceleration +=
                glm::vec3(s, 0.0f, std::cos(p.swayPhase * 1.7f + p.age * swayFrequency * 4.1f)) * swayAmplitude;
        }
        // Velocity changes before position, which then uses the new value. A drag of 2 over 0.1 s
        // keeps 0.8 of the speed; long steps stop at 0 instead of reversing it.
        p.velocity = (p.velocity + acceleration * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        p.flipPhase += p.flipSpeed * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace Kestrum::Engine
