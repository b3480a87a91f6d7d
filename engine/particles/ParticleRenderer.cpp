/*
 * Draws all visible particles of a camera in a single indexed call. The constructor subscribes
 * Draw to the camera's transparent pass; Draw then builds four vertices per particle on the CPU,
 * in world space, and uploads them to one streamed vertex buffer. The index buffer holds the same
 * pattern for every quad, so it is rebuilt only when more quads are needed than before. EnsureGpu
 * creates the GL objects on first use and again whenever the GL context has changed. The vertex
 * and sort arrays are members so that their memory is reused from pass to pass.
 */
#include "engine/particles/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Kestrum::Engine {
namespace {

/// position 3, uv 2, colour 4, shape 1.
constexpr std::size_t kVertexFloats = 10;

// Positions arrive in world space, so the view-projection matrix is the only transform. The shape
// travels as a float attribute; adding 0.5 before the cut to int rounds it, and `flat` keeps it
// from being interpolated across the quad.
constexpr const char* kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in float a_Shape;
uniform mat4 u_ViewProjection;
out vec2 v_UV;
out vec4 v_Color;
flat out int v_Shape;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Shape = int(a_Shape + 0.5);
    gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";

// Shape 1 is a disc with an antialiased rim, shape 2 a glow that fades from the centre, and any
// other value a rectangle. `p` runs from -1 to 1 across the quad, so the disc and the glow end
// where length(p) reaches 1. Nearly invisible pixels are discarded.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_UV;
in vec4 v_Color;
flat in int v_Shape;
out vec4 o_Color;
void main() {
    vec2 p = v_UV * 2.0 - 1.0;
    float alpha = 1.0;
    if (v_Shape == 1) {
        float d = length(p);
        alpha = 1.0 - smoothstep(1.0 - 2.0 * fwidth(d), 1.0, d);
    } else if (v_Shape == 2) {
        float d = length(p);
        alpha = pow(max(0.0, 1.0 - d), 2.2);
    } else {
        // Soften the edges of flat pieces by a pixel so they stay smooth when they turn.
        vec2 e = 1.0 - smoothstep(vec2(1.0) - 1.5 * fwidth(p), vec2(1.0), abs(p));
        alpha = e.x * e.y;
    }
    o_Color = vec4(v_Color.rgb, v_Color.a * alpha);
    if (o_Color.a <= 0.002) discard;
}
)";

}  // namespace

ParticleRenderer::ParticleRenderer() {
    _instance = this;
    _shader = std::make_shared<Shader>("Hidden/Kestrum/Particles", kVertex, kFragment);
    Shader::Register(_shader);  // compiled with the others while the loading screen shows
    _passSubscription = RenderSystem::CameraTransparentPass.Subscribe(
        this, [this](Camera& camera, const glm::mat4& viewProjection) { Draw(camera, viewProjection); });
}

// Unsubscribing comes first because the handler captures `this` and must not run on a renderer
// being destroyed. `_instance` is cleared only if no later renderer has replaced it.
ParticleRenderer::~ParticleRenderer() {
    RenderSystem::CameraTransparentPass.Unsubscribe(_passSubscription);
    ReleaseGpu();
    if (_instance == this) _instance = nullptr;
}

// Turns the camera axes by the rotation, counter-clockwise as the camera sees it, then steps half
// a width and half a height from the centre. With right (1,0,0), up (0,1,0), 90 degrees, width 2
// and height 4, x is (0,1,0) and y is (-2,0,0), so out[0] lies at position + (2,-1,0).
void ParticleRenderer::Corners(const glm::vec3& position, float width, float height, float rotationDegrees,
                               const glm::vec3& right, const glm::vec3& up, glm::vec3 (&out)[4]) {
    const float r = glm::radians(rotationDegrees);
    const float c = std::cos(r), s = std::sin(r);
    const glm::vec3 x = (right * c + up * s) * (width * 0.5f);
    const glm::vec3 y = (up * c - right * s) * (height * 0.5f);
    out[0] = position - x - y;
    out[1] = position + x - y;
    out[2] = position + x + y;
    out[3] = position - x + y;
}

bool ParticleRenderer::EnsureGpu() {
    if (!GpuContext::available()) return false;
    // GL names mean nothing in another context, so a changed context leads to new objects even
    // though `_vao` is not 0.
    if (_gpuContext == GpuContext::current() && _vao != 0) return true;
    _gpuContext = GpuContext::current();
    // The new buffers have no storage yet; zero capacities make Draw allocate the vertices and
    // fill the indices again.
    _vboCapacity = 0;
    _iboQuads = 0;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Ten floats make a stride of 40 bytes; the offsets below follow the order position, uv,
    // colour, shape and must change together with kVertexFloats and the insertion in Draw.
    const auto stride = static_cast<GLsizei>(kVertexFloats * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(9 * sizeof(float)));
    // The vertex array records the index buffer binding, so this has to happen while `_vao` is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBindVertexArray(0);
    return true;
}

void ParticleRenderer::ReleaseGpu() {
    // Objects of a context that has gone are neither used nor deleted.
    if (_vao != 0 && _gpuContext == GpuContext::current() && GpuContext::available()) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
    }
    // Zeroed in either case, so that EnsureGpu creates new objects if it runs again.
    _vao = _vbo = _ibo = 0;
}

void ParticleRenderer::Draw(Camera& camera, const glm::mat4& viewProjection) {
    // Reset before the early return, so a pass without systems reports 0.
    _lastDrawn = 0;
    const auto& systems = ParticleSystem::enabledSystems();
    if (systems.empty()) return;

    const Transform& eye = camera.transform();
    const glm::vec3 right = eye.right(), up = eye.up(), forward = eye.forward(), eyePosition = eye.position();
    const std::uint32_t mask = camera.cullingMask();

    _vertices.clear();
    for (const ParticleSystem* system : systems) {
        const int layer = system->gameObject().layer();
        // The range test comes before the shift, since shifting a 32-bit mask by a negative amount
        // or by 32 and more is undefined.
        if (layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0) continue;
        const auto& particles = system->particles();
        _order.clear();
        for (std::uint32_t i = 0; i < particles.size(); ++i)
            _order.emplace_back(glm::dot(particles[i].position - eyePosition, forward), i);
        // Farthest first, so that nearer pieces blend over farther ones.
        std::sort(_order.begin(), _order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [depth, index] : _order) {
            if (depth <= 0.0f) continue;  // behind the camera
            const ParticleSystem::Particle& p = particles[index];
            const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const float size = p.size * system->sizeOverLifetime.Evaluate(life);
            // The curve and the gradient scale the particle's own size and colour rather than
            // replacing them.
            glm::vec4 color = p.color * system->colorOverLifetime.Evaluate(life);
            float width = size, height = size;
            if (p.shape == ParticleSystem::ParticleShape::Rectangle) {
                // A flat piece turning about its long axis: it narrows to its edge and back, darker edge-on.
                const float facing = std::cos(p.flipPhase);
                // The floor of 0.08 keeps a thin sliver visible when the piece is edge-on.
                width = size * std::max(0.08f, std::abs(facing));
                height = size * p.aspect;
                // `facing` is signed in the last term, so only one side glints: phase 0 gives 0.62
                // + 0.38 + 0.25 = 1.25, half a turn gives 1.0, and edge-on gives 0.62.
                const float light = 0.62f + 0.38f * std::abs(facing) + (facing > 0.93f ? 0.25f : 0.0f);
                color = glm::vec4(glm::min(glm::vec3(color) * light, glm::vec3(1.0f)), color.a);
            }
            glm::vec3 corners[4];
            Corners(p.position, width, height, p.rotation, right, up, corners);
            static constexpr float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            const float shape = static_cast<float>(static_cast<int>(p.shape));
            for (int k = 0; k < 4; ++k)
                _vertices.insert(_vertices.end(), {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1],
                                                   color.r, color.g, color.b, color.a, shape});
            ++_lastDrawn;
        }
    }
    // EnsureGpu stands before Bind so that no shader is bound without a context. `_lastDrawn`
    // keeps its count even when drawing stops here.
    if (_lastDrawn == 0 || !EnsureGpu() || !_shader->Bind()) return;

    const auto quads = static_cast<std::size_t>(_lastDrawn);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const std::size_t bytes = _vertices.size() * sizeof(float);
    // Growing by half again spares a larger allocation at each small rise: 100 quads take 16,000
    // bytes and reserve 24,000.
    if (bytes > _vboCapacity) _vboCapacity = bytes + bytes / 2;
    // Passing null gives the buffer fresh storage, so the upload need not wait for the GPU to
    // finish with the previous contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    if (quads > _iboQuads) {
        _iboQuads = quads + quads / 2;
        std::vector<std::uint32_t> indices;
        indices.reserve(_iboQuads * 6);
        for (std::uint32_t q = 0; q < _iboQuads; ++q) {
            const std::uint32_t b = q * 4;
            // Two triangles share the diagonal from corner b to b + 2. Their winding is clockwise
            // seen from the camera, which has no effect while culling is off.
            indices.insert(indices.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // The uniform goes to the program in use, so this must follow Bind.
    if (GLint l = _shader->UniformLocation(Shader::PropertyToID("u_ViewProjection")); l >= 0)
        glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(viewProjection));

    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.75,
    // where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Particles test against depth but do not write it, so they cannot hide one another or what is
    // drawn after them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // pieces show both faces
    if (RenderSystem* renderer = RenderSystem::Instance(); !renderer || renderer->drawCallsEnabled())
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);

    // Puts back depth writes, no blending and culling; depth testing stays on.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace Kestrum::Engine
