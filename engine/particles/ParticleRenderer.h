#pragma once
// Draws the enabled particle systems as billboards facing each camera, inside the camera's pass
// right after its transparent renderers: depth-tested against the scene, blended, unsorted
// against other transparent objects, back to front within a system. The first emitter that is
// enabled while the engine draws installs it as a subsystem of the engine.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/FramePhases.h"

namespace Kestrum::Engine {

class Camera;
class Shader;
class ParticleSystem;

class ParticleRenderer final : public EngineSubsystem {
public:
    ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer() override;

    /// The running engine's particle renderer; null when nothing is drawn.
    static ParticleRenderer* Instance() { return _instance; }
    /// Particles drawn by the last camera pass (tests, benchmarks).
    int lastDrawnParticles() const { return _lastDrawn; }

    /// The billboard corners of one particle, facing a camera with these right and up axes:
    /// bottom-left, bottom-right, top-right, top-left.
    static void Corners(const glm::vec3& position, float width, float height, float rotationDegrees,
                        const glm::vec3& right, const glm::vec3& up, glm::vec3 (&out)[4]);

private:
    void Draw(Camera& camera, const glm::mat4& viewProjection);
    bool EnsureGpu();
    void ReleaseGpu();

    static inline ParticleRenderer* _instance = nullptr;
    SubscriptionId _passSubscription = 0;
    std::shared_ptr<Shader> _shader;
    std::uint32_t _gpuContext = 0;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    std::size_t _vboCapacity = 0;
    std::size_t _iboQuads = 0;
    std::vector<float> _vertices;
    std::vector<std::pair<float, std::uint32_t>> _order;
    int _lastDrawn = 0;
};

}  // namespace Kestrum::Engine
