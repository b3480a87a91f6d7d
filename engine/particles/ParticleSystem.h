#pragma once
// A small particle emitter: particles are born continuously or in bursts from a point, sphere,
// cone or box, fly with their velocity under gravity and air drag, turn, tumble, change colour and
// size over their life and are drawn as camera-facing billboards after the transparent pass (see
// ParticleRenderer). Particles live in world space: moving the emitter leaves them where they are.
//   auto* ps = object->AddComponent<ParticleSystem>();
//   ps->shape = ParticleSystem::EmitterShape::Cone; ps->bursts = {{0.0f, 120}}; ps->Play();
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Kestrum::Engine {

/// A value drawn uniformly from [min, max].
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant is a range
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick(std::minstd_rand& random) const;
};

/// A value over a particle's life (0 at birth, 1 at death), linear between keys; 1 without keys.
struct ParticleCurve {
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float t) const;
};

/// A colour over a particle's life, linear between keys; white without keys.
struct ParticleGradient {
    std::vector<std::pair<float, glm::vec4>> keys;
    glm::vec4 Evaluate(float t) const;
};

/// Settings of ParticleSystem: what a copy made by Instantiate keeps.
struct ParticleSystemSettings {
    enum class EmitterShape {
        Point,   ///< from the origin, in random directions
        Sphere,  ///< from inside a sphere of `radius`, outwards
        Cone,    ///< from a disc of `radius`, within `angle` degrees of the object's forward axis
        Box,     ///< from inside a box of `boxSize`, along the forward axis
    };
    /// The look of one billboard.
    enum class ParticleShape {
        Rectangle,  ///< a flat piece (confetti), tumbling with `flipSpeed`
        Circle,     ///< a round dot
        Glow,       ///< a soft round spot that fades to its rim (sparkles)
    };
    struct Burst {
        float time = 0.0f;  ///< seconds into the cycle
        int count = 0;
    };

    // Main settings.
    float duration = 5.0f;
    bool looping = false;
    bool playOnAwake = false;
    int maxParticles = 1000;
    /// Game time (false) or real time (true).
    bool useUnscaledTime = false;
    ParticleRange startLifetime{3.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{0.1f};
    /// Height over width of each piece (Rectangle): 1 is square, 0.4 a strip.
    ParticleRange startAspect{1.0f};
    ParticleRange startRotation{0.0f, 360.0f};
    /// Degrees per second in the view plane.
    ParticleRange angularVelocity{0.0f};
    /// Tumbling: turns per second about the piece's own long axis (flat pieces catch the light and go edge-on).
    ParticleRange flipSpeed{0.0f};
    /// One of these is picked for each particle; white when empty.
    std::vector<glm::vec4> startColors;
    /// Shapes picked at random for each particle (Rectangle when empty).
    std::vector<ParticleShape> shapes;
    /// Multiplies the world's gravity (9.81 down).
    float gravityModifier = 0.0f;
    /// Air drag: the share of the velocity lost per second.
    float drag = 0.0f;
    /// Sideways flutter: acceleration in units per second² that swings back and forth `swayFrequency` times a second.
    float swayAmplitude = 0.0f;
    float swayFrequency = 1.0f;

    // Emission.
    float rateOverTime = 0.0f;
    std::vector<Burst> bursts;

    // Shape of the emitter.
    EmitterShape shape = EmitterShape::Cone;
    float angle = 25.0f;
    float radius = 0.1f;
    glm::vec3 boxSize{1.0f};

    // Over the life of a particle.
    ParticleGradient colorOverLifetime;
    ParticleCurve sizeOverLifetime;
};

class ParticleSystem final : public Component, public ParticleSystemSettings {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec4 color{1.0f};  ///< the start colour; colourOverLifetime multiplies it
        float size = 1.0f;      ///< the start width in world units; sizeOverLifetime multiplies it
        float aspect = 1.0f;    ///< height over width
        float rotation = 0.0f;  ///< degrees in the view plane
        float angularVelocity = 0.0f;
        float flipPhase = 0.0f;  ///< radians: a flat piece turning about its long axis
        float flipSpeed = 0.0f;
        float swayPhase = 0.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
        ParticleShape shape = ParticleShape::Rectangle;
    };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    /// Starts a cycle from the beginning (particles already flying stay).
    void Play();
    /// Stops emitting; with `clear` the flying particles go too.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Advances the system by `deltaTime` seconds (Update does this every frame).
    void Simulate(float deltaTime);
    /// Makes the random choices repeat (tests, screenshots).
    void SetSeed(std::uint32_t seed) { _random.seed(seed); }

    bool isPlaying() const { return _playing; }
    /// Playing or still showing particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    /// Seconds into the current cycle.
    float time() const { return _time; }

    /// Systems on active objects, in the order they were enabled (what the renderer draws).
    static const std::vector<ParticleSystem*>& enabledSystems() { return _enabled; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOne();
    void Unregister();

    std::vector<Particle> _particles;
    std::minstd_rand _random;
    float _time = 0.0f;
    float _emitAccumulator = 0.0f;
    bool _playing = false;
    bool _registered = false;
    static inline std::vector<ParticleSystem*> _enabled;
};

}  // namespace Kestrum::Engine
