#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuContext.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {
namespace {

/// Floats per instance: the model matrix and the tint.
constexpr std::size_t kInstanceFloats = 20;
constexpr std::size_t kInstanceBytes = kInstanceFloats * sizeof(float);
/// Outline widths are given for a view of this height.
constexpr float kOutlineReferenceHeight = 1080.0f;

struct UniformIds {
    int viewProjection = Shader::PropertyToID("u_ViewProjection");
    int cameraPos = Shader::PropertyToID("u_CameraPos");
    int lightDir = Shader::PropertyToID("u_LightDir");
    int lightColor = Shader::PropertyToID("u_LightColor");
    int ambientSky = Shader::PropertyToID("u_AmbientSky");
    int ambientGround = Shader::PropertyToID("u_AmbientGround");
    int skyReflect = Shader::PropertyToID("u_SkyReflect");
    int shadowMatrix = Shader::PropertyToID("u_ShadowMatrix");
    int shadowNormalOffset = Shader::PropertyToID("u_ShadowNormalOffset");
    int shadowMap = Shader::PropertyToID("u_ShadowMap");
    int shadowParams = Shader::PropertyToID("u_ShadowParams");
    int fogParams = Shader::PropertyToID("u_FogParams");
    int fogColor = Shader::PropertyToID("u_FogColor");
    int viewportSize = Shader::PropertyToID("u_ViewportSize");
    int outlineWidth = Shader::PropertyToID("u_OutlineWidth");
    int outlineColor = Shader::PropertyToID("u_OutlineColor");
    int inverseViewProjection = Shader::PropertyToID("u_InverseViewProjection");
    int skyTop = Shader::PropertyToID("u_SkyTop");
    int skyHorizon = Shader::PropertyToID("u_SkyHorizon");
    int skyGround = Shader::PropertyToID("u_SkyGround");
    int orthographic = Shader::PropertyToID("u_Orthographic");
};

const UniformIds& U() {
    static const UniformIds ids;
    return ids;
}

glm::vec3 ToLinear(const glm::vec4& c) { return glm::pow(glm::max(glm::vec3(c), glm::vec3(0.0f)), glm::vec3(2.2f)); }

/// CPU time of the calling thread, in milliseconds: what the frame's work costs, not counting the time
/// the thread waited or was preempted.
double ThreadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

/// Floats ordered as unsigned integers (negative ones below positive ones).
std::uint32_t OrderedBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

void SetCull(CullMode mode) {
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(mode == CullMode::Front ? GL_FRONT : GL_BACK);
}

}  // namespace

RenderSystem::RenderSystem(FramePhases& phases, GraphicsDevice& graphics) : _phases(phases), _graphics(graphics) {
    _instance = this;
    GpuContext::Begin();
    glGenBuffers(1, &_instanceBuffer);
    glGenVertexArrays(1, &_skyVao);
    _depthOnly = Shader::Find(BuiltinShaders::DepthOnly);
    _outline = Shader::Find(BuiltinShaders::OutlineHull);
    _sky = Shader::Find(BuiltinShaders::Sky);

    // Offscreen targets and plain windows have no multisampling of their own: while the cameras
    // ask for smooth edges, the screen is drawn into a multisampled target and resolved.
    glBindFramebuffer(GL_FRAMEBUFFER, graphics.DefaultFramebuffer());
    GLint samples = 0, maxSamples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _maxScreenSamples = static_cast<int>(maxSamples);
    _multisampleAvailable = samples <= 1 && _maxScreenSamples > 1;
    _renderSubscription = phases.RenderPhase.Subscribe(this, [this] { RenderFrame(); });
    Log::Info("[RenderSystem] Ready (up to {0}x antialiasing)",
              _multisampleAvailable ? _maxScreenSamples : std::max(1, static_cast<int>(samples)));
}

RenderSystem::~RenderSystem() {
    _phases.RenderPhase.Unsubscribe(_renderSubscription);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteVertexArrays(1, &_skyVao);
    if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    if (_screenFramebuffer) glDeleteFramebuffers(1, &_screenFramebuffer);
    if (_screenColor) glDeleteRenderbuffers(1, &_screenColor);
    if (_screenDepth) glDeleteRenderbuffers(1, &_screenDepth);
    GpuContext::End();
    if (_instance == this) _instance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Frame

void RenderSystem::RenderFrame() {
    GraphicsDevice& device = _graphics;
    _inFrame = true;

    // Cameras with a target texture first (their pictures may show on screen), then by depth.
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aTexture = a->targetTexture() != nullptr, bTexture = b->targetTexture() != nullptr;
        if (aTexture != bTexture) return aTexture;
        return a->depth() < b->depth();
    });

    ChooseScreenTarget(cameras);
    const unsigned screen = ScreenFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, device.width(), device.height());
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(DefaultClearColor[0], DefaultClearColor[1], DefaultClearColor[2], DefaultClearColor[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    for (Camera* camera : cameras) RenderCamera(*camera);

    ResolveScreen();
    // Leave GL as the overlay expects it: defaults, drawing into the screen.
    glBindFramebuffer(GL_FRAMEBUFFER, device.DefaultFramebuffer());
    glViewport(0, 0, device.width(), device.height());
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    _inFrame = false;
    _lastFrame = _stats;
    _stats = FrameStats();
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (const auto& texture = camera.targetTexture()) {
        const unsigned framebuffer = texture->Framebuffer();
        if (framebuffer == 0) {
            Log::Error("[RenderSystem] Camera {0}: its {1}x{2} target texture can't be drawn into", camera.name(),
                       texture->width(), texture->height());
            return;
        }
        const DepthStencilFormat f = texture->depthStencilFormat();
        RenderCameraInto(camera, framebuffer, f == DepthStencilFormat::D24S8 || f == DepthStencilFormat::D32FS8);
        return;
    }
    // Outside the frame (a camera rendered by hand) the screen is drawn into directly.
    RenderCameraInto(camera, _inFrame ? ScreenFramebuffer() : _graphics.DefaultFramebuffer(), true);
}

void RenderSystem::RenderCameraInto(Camera& camera, unsigned framebuffer, bool targetHasStencil) {
    const Rect viewport = camera.pixelRect();
    if (viewport.width < 1.0f || viewport.height < 1.0f) return;
    ++_stats.camerasRendered;

    const double t0 = ThreadCpuMilliseconds();
    const glm::mat4 viewProjection = camera.viewProjectionMatrix();
    Cull(camera, viewProjection);
    const double t1 = ThreadCpuMilliseconds();

    _instanceData.clear();
    BuildBatches(camera);
    CollectOutlines(camera);
    Light* light = Light::main();
    ShadowSetup shadow;
    if (light && light->shadows() != LightShadows::None && light->shadowStrength() > 0.0f)
        shadow = PrepareShadow(camera, *light);
    const double t2 = ThreadCpuMilliseconds();

    UploadInstances();
    glFrontFace(GL_CW);  // left-handed: front faces wind clockwise on screen
    if (shadow.enabled) DrawShadowMap(shadow);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The game's screen may be a column of a wider window.
    const int windowX = camera.targetTexture() ? 0 : Screen::offsetX();
    const auto vx = static_cast<GLint>(viewport.x) + windowX, vy = static_cast<GLint>(viewport.y);
    const auto vw = static_cast<GLsizei>(viewport.width), vh = static_cast<GLsizei>(viewport.height);
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);  // clears stay inside the viewport
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    // Per-pass values every shader of this camera reads.
    ++_passStamp;
    _passViewProjection = viewProjection;
    _passCameraPosition = camera.transform().position();
    _passLightDir = light ? -light->transform().forward() : glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f));
    _passLightColor = light ? ToLinear(light->color()) * light->intensity() : glm::vec3(0.0f);
    _passShadow = shadow;
    _passShadowStrength = shadow.enabled ? light->shadowStrength() : 0.0f;
    _passShadowSoftness =
        shadow.enabled ? (light->shadows() == LightShadows::Soft ? light->shadowSoftness() : 0.0f) : 0.0f;
    _passShadowNormalBias = shadow.enabled ? light->shadowNormalBias() : 0.0f;

    const glm::vec4& bg = camera.backgroundColor();
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            DrawSky(camera, viewProjection, _passLightDir);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    DrawBatches(_opaqueBatches, false);
    DrawBatches(_transparentBatches, true);
    if (CameraTransparentPass.HasSubscribers()) {
        CameraTransparentPass.Raise(camera, viewProjection);
        _boundMaterial = nullptr;  // the hooks bound programs and textures of their own
    }
    DrawOutlines(viewport, targetHasStencil);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    const double t3 = ThreadCpuMilliseconds();
    _stats.cullMilliseconds += t1 - t0;
    _stats.batchMilliseconds += t2 - t1;
    _stats.submitMilliseconds += t3 - t2;
}

// ---------------------------------------------------------------------------------------------
// Culling and batching

std::uint64_t RenderSystem::SortKey(const DrawItem& item) {
    // Bit 63: transparent; 62..51: queue. Opaque: shader, material, mesh and submesh, from the low bits of
    // their ids: two that share low bits sort together yet still batch apart, as batches compare pointers.
    // Transparent: farthest first.
    const bool transparent = item.queue > RenderQueue::AlphaTest;
    std::uint64_t key =
        (transparent ? 1ull << 63 : 0ull) | (static_cast<std::uint64_t>(std::clamp(item.queue, 0, 4095)) << 51);
    if (transparent) return key | static_cast<std::uint64_t>(~OrderedBits(item.depth));
    return key | ((item.shader->id() & 0xFFull) << 43) | ((item.material->id() & 0xFFFFFull) << 23) |
           ((item.mesh->id() & 0x3FFFFull) << 5) | (static_cast<std::uint64_t>(item.submesh & 0xF) << 1) |
           (item.receiveShadows ? 0ull : 1ull);
}

bool RenderSystem::InFrustum(const Bounds& b) const {
    for (const glm::vec4& p : _frustum) {
        const glm::vec3 n(p);
        if (glm::dot(n, b.center) + p.w + glm::dot(glm::abs(n), b.extents) < 0.0f) return false;
    }
    return true;
}

void RenderSystem::Cull(Camera& camera, const glm::mat4& m) {
    // Planes from the rows of the view-projection matrix; a box is out when it lies behind one.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(glm::vec3(planes[i]));
        _frustum[i] = length > 0.0f ? planes[i] / length : planes[i];
    }

    _visible.clear();
    const std::uint32_t mask = camera.cullingMask();
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        const int layer = r->gameObject().layer();
        if (layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0) continue;
        Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        const Bounds bounds = r->bounds();
        if (!InFrustum(bounds)) continue;
        _visible.push_back({r, mesh, &r->transform().localToWorldMatrix(), bounds});
    }
    _stats.visibleRenderers += static_cast<int>(_visible.size());
}

void RenderSystem::AppendInstance(const glm::mat4& matrix, const glm::vec4& tint) {
    const std::size_t at = _instanceData.size();
    _instanceData.resize(at + kInstanceFloats);
    std::memcpy(_instanceData.data() + at, glm::value_ptr(matrix), 16 * sizeof(float));
    std::memcpy(_instanceData.data() + at + 16, glm::value_ptr(tint), 4 * sizeof(float));
}

void RenderSystem::BuildBatches(Camera& camera) {
    _items.clear();
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    const bool orthographic = camera.orthographic();
    for (std::size_t i = 0; i < _visible.size(); ++i) {
        const VisibleRenderer& v = _visible[i];
        const auto& materials = v.renderer->sharedMaterials();
        const int slots = std::min(v.mesh->subMeshCount(), static_cast<int>(materials.size()));
        const glm::vec3 toCenter = v.bounds.center - eye;
        // Back to front: along the view axis for orthographic views, by distance otherwise.
        const float depth = orthographic ? glm::dot(toCenter, forward) : glm::dot(toCenter, toCenter);
        for (int s = 0; s < slots; ++s) {
            Material* material = materials[static_cast<std::size_t>(s)].get();
            if (!material || v.mesh->GetTriangles(s).empty()) continue;
            Shader* shader = material->shader().get();
            if (!shader || shader->compileFailed()) continue;
            _items.push_back({material->renderQueue(), shader, material, v.mesh, s, static_cast<int>(i),
                              v.renderer->receiveShadows(), depth});
        }
    }

    // Opaque first, grouped by shader, material and mesh; then transparent, back to front.
    _order.clear();
    for (std::size_t i = 0; i < _items.size(); ++i)
        _order.emplace_back(SortKey(_items[i]), static_cast<std::uint32_t>(i));
    std::sort(_order.begin(), _order.end());

    _opaqueBatches.clear();
    _transparentBatches.clear();
    for (const auto& [key, index] : _order) {
        const DrawItem& item = _items[index];
        auto& batches = item.queue > RenderQueue::AlphaTest ? _transparentBatches : _opaqueBatches;
        const auto instance = static_cast<std::uint32_t>(_instanceData.size() / kInstanceFloats);
        const VisibleRenderer& v = _visible[static_cast<std::size_t>(item.visible)];
        AppendInstance(*v.matrix, v.renderer->tint());
        if (_instancing && !batches.empty()) {
            Batch& last = batches.back();
            if (last.shader == item.shader && last.material == item.material && last.mesh == item.mesh &&
                last.submesh == item.submesh && last.receiveShadows == item.receiveShadows &&
                last.firstInstance + last.count == instance) {
                ++last.count;
                continue;
            }
        }
        batches.push_back({item.shader, item.material, item.mesh, item.submesh, item.receiveShadows, instance, 1});
    }
}

void RenderSystem::CollectOutlines(Camera& camera) {
    _outlineDraws.clear();
    const std::uint32_t mask = camera.cullingMask();
    for (Outline* outline : Outline::enabledOutlines()) {
        MeshRenderer* r = outline->renderer();
        if (!r || !r->isActiveAndEnabled() || outline->width() <= 0.0f) continue;
        const int layer = r->gameObject().layer();
        if (layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0) continue;
        Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0 || !InFrustum(r->bounds())) continue;
        const auto instance = static_cast<std::uint32_t>(_instanceData.size() / kInstanceFloats);
        AppendInstance(r->transform().localToWorldMatrix(), glm::vec4(1.0f));
        _outlineDraws.push_back({mesh, instance, outline->color(), outline->width()});
    }
}

// ---------------------------------------------------------------------------------------------
// Shadows

RenderSystem::ShadowSetup RenderSystem::PrepareShadow(Camera& camera, Light& light) {
    ShadowSetup setup;
    _shadowBatches.clear();
    const glm::vec3 dir = glm::normalize(light.transform().forward());
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), dir, up);

    // What receives shadows: the camera's view up to the shadow distance, in light space.
    const float nearDistance = camera.nearClipPlane();
    const float farDistance =
        std::max(nearDistance + 0.01f, std::min(camera.farClipPlane(), RenderSettings::shadowDistance));
    Bounds receivers;
    bool first = true;
    for (float z : {nearDistance, farDistance})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f}) {
                const glm::vec3 p = glm::vec3(lightView * glm::vec4(camera.ViewportToWorldPoint({x, y, z}), 1.0f));
                if (first)
                    receivers = Bounds(p, glm::vec3(0.0f));
                else
                    receivers.Encapsulate(p);
                first = false;
            }

    // Only what takes shadows in that view counts: the map covers the surfaces shadows fall on, so
    // its texels are spent there (a wide floor that takes none does not spread them thin).
    const std::uint32_t layers = camera.cullingMask();
    auto inMask = [layers](const MeshRenderer& r) {
        const int layer = r.gameObject().layer();
        return layer >= 0 && layer <= 31 && ((layers >> layer) & 1u) != 0;
    };
    Bounds taking;
    bool anyTaking = false;
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (!r->receiveShadows() || !inMask(*r) || !r->mesh() || r->mesh()->vertexCount() == 0) continue;
        const Bounds inLight = r->bounds().Transformed(lightView);
        const glm::vec3 lo = glm::max(inLight.min(), receivers.min()), hi = glm::min(inLight.max(), receivers.max());
        if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) continue;
        const Bounds seen = Bounds::FromMinMax(lo, hi);
        if (!anyTaking)
            taking = seen;
        else
            taking.Encapsulate(seen);
        anyTaking = true;
    }
    if (!anyTaking) return setup;
    // Casters may stand between the light and what they shade: only the sides are cropped.
    receivers = Bounds::FromMinMax(glm::vec3(taking.min().x, taking.min().y, receivers.min().z),
                                   glm::vec3(taking.max().x, taking.max().y, taking.max().z));

    // What casts them: opaque renderers of the camera's layers whose light-space box overlaps the receivers.
    _casters.clear();
    _casterLightBounds.clear();
    const std::uint32_t mask = camera.cullingMask();
    Bounds casterBox;
    bool anyCaster = false;
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (!r->castShadows()) continue;
        const int layer = r->gameObject().layer();
        if (layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0) continue;
        Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        const Bounds world = r->bounds();
        const Bounds inLight = world.Transformed(lightView);
        const glm::vec3 lo = inLight.min(), hi = inLight.max();
        const glm::vec3 rlo = receivers.min(), rhi = receivers.max();
        if (hi.x < rlo.x || lo.x > rhi.x || hi.y < rlo.y || lo.y > rhi.y || lo.z > rhi.z) continue;
        if (!anyCaster)
            casterBox = inLight;
        else
            casterBox.Encapsulate(inLight);
        anyCaster = true;
        _casters.push_back({r, mesh, &r->transform().localToWorldMatrix(), world});
    }
    if (!anyCaster) return setup;

    // Shadows fall only where casters are, seen from the light: crop the map to that.
    glm::vec3 lo = glm::max(receivers.min(), casterBox.min());
    glm::vec3 hi = glm::min(receivers.max(), casterBox.max());
    if (lo.x >= hi.x || lo.y >= hi.y) return setup;
    const float pad = 0.03f * std::max(hi.x - lo.x, hi.y - lo.y) + 0.05f;
    lo -= glm::vec3(pad, pad, 0.0f);
    hi += glm::vec3(pad, pad, 0.0f);
    const float zNear = casterBox.min().z - 0.5f;
    const float zFar = std::max(receivers.max().z, casterBox.max().z) + 0.5f;

    const int resolution = std::clamp(RenderSettings::shadowResolution, 256, 4096);
    if (!EnsureShadowMap(resolution)) return setup;
    const glm::mat4 projection = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, zNear, zFar);
    setup.viewProjection = projection * lightView;
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    setup.lookupMatrix = toTexture * setup.viewProjection;
    setup.texelWorldSize = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(resolution);
    setup.enabled = true;

    // Casters grouped by mesh and submesh: materials don't matter for depth.
    _items.clear();
    for (std::size_t i = 0; i < _casters.size(); ++i) {
        const auto& materials = _casters[i].renderer->sharedMaterials();
        const int slots = std::min(_casters[i].mesh->subMeshCount(), static_cast<int>(materials.size()));
        for (int s = 0; s < slots; ++s) {
            Material* material = materials[static_cast<std::size_t>(s)].get();
            if (!material || material->transparent() || _casters[i].mesh->GetTriangles(s).empty()) continue;
            _items.push_back({0, nullptr, nullptr, _casters[i].mesh, s, static_cast<int>(i), false, 0.0f});
        }
    }
    _order.clear();
    for (std::size_t i = 0; i < _items.size(); ++i)
        _order.emplace_back((_items[i].mesh->id() << 4) | static_cast<std::uint64_t>(_items[i].submesh & 0xF),
                            static_cast<std::uint32_t>(i));
    std::sort(_order.begin(), _order.end());
    for (const auto& [key, index] : _order) {
        const DrawItem& item = _items[index];
        const auto instance = static_cast<std::uint32_t>(_instanceData.size() / kInstanceFloats);
        AppendInstance(*_casters[static_cast<std::size_t>(item.visible)].matrix, glm::vec4(1.0f));
        if (_instancing && !_shadowBatches.empty()) {
            Batch& last = _shadowBatches.back();
            if (last.mesh == item.mesh && last.submesh == item.submesh && last.firstInstance + last.count == instance) {
                ++last.count;
                continue;
            }
        }
        _shadowBatches.push_back({_depthOnly.get(), nullptr, item.mesh, item.submesh, false, instance, 1});
    }
    return setup;
}

bool RenderSystem::EnsureShadowMap(int resolution) {
    if (_shadowTexture && _shadowResolution == resolution) return true;
    if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("[RenderSystem] The {0}x{0} shadow map can't be drawn into; shadows are off", resolution);
        glDeleteFramebuffers(1, &_shadowFramebuffer);
        glDeleteTextures(1, &_shadowTexture);
        _shadowFramebuffer = _shadowTexture = 0;
        _shadowResolution = 0;
        return false;
    }
    _shadowResolution = resolution;
    return true;
}

void RenderSystem::DrawShadowMap(const ShadowSetup& shadow) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, _shadowResolution, _shadowResolution);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Faces turned away from the light write the depth: lit faces never shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    ++_passStamp;
    _passViewProjection = shadow.viewProjection;
    if (BindShaderForPass(*_depthOnly)) {
        for (const Batch& b : _shadowBatches) {
            DrawMesh(*b.mesh, b.submesh, b.firstInstance, b.count);
            ++_stats.shadowDrawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void RenderSystem::UploadInstances() {
    const std::size_t bytes = _instanceData.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    if (bytes > _instanceBufferCapacity)
        _instanceBufferCapacity = std::max<std::size_t>(bytes + bytes / 2, 64 * kInstanceBytes);
    // A fresh store every time: the driver need not wait for draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceBufferCapacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instanceData.data());
}

void RenderSystem::BindInstanceAttributes(std::uint32_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::uintptr_t base = static_cast<std::uintptr_t>(firstInstance) * kInstanceBytes;
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint location = Mesh::AttributeInstanceMatrix + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kInstanceBytes),
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(Mesh::AttributeInstanceColor);
    glVertexAttribPointer(Mesh::AttributeInstanceColor, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kInstanceBytes),
                          reinterpret_cast<const void*>(base + 16 * sizeof(float)));
    glVertexAttribDivisor(Mesh::AttributeInstanceColor, 1);
}

long long RenderSystem::DrawMesh(Mesh& mesh, int submesh, std::uint32_t firstInstance, std::uint32_t count) {
    if (!mesh.BindForDrawing()) return 0;
    const Mesh::GpuSubMesh* range = mesh.gpuSubMesh(submesh);
    if (!range || range->indexCount == 0) return 0;
    BindInstanceAttributes(firstInstance);
    if (_drawCallsEnabled)
        glDrawElementsInstanced(GL_TRIANGLES, range->indexCount, mesh.gpuIndexType(),
                                reinterpret_cast<const void*>(range->indexOffsetBytes), static_cast<GLsizei>(count));
    const long long triangles = static_cast<long long>(range->indexCount / 3) * count;
    ++_stats.drawCalls;
    _stats.triangles += triangles;
    return triangles;
}

bool RenderSystem::BindShaderForPass(Shader& shader) {
    if (!shader.Bind()) return false;
    const UniformIds& u = U();
    // Texture units are shared by all programs: another shader may have used this one's shadow unit.
    for (const Shader::Uniform& uniform : shader.uniforms()) {
        if (uniform.propertyId != u.shadowMap || uniform.textureUnit < 0) continue;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
        glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    }
    if (shader.passStamp == _passStamp) return true;
    shader.passStamp = _passStamp;
    auto location = [&](int id) { return shader.UniformLocation(id); };
    if (GLint l = location(u.viewProjection); l >= 0)
        glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(_passViewProjection));
    if (GLint l = location(u.cameraPos); l >= 0) glUniform3fv(l, 1, glm::value_ptr(_passCameraPosition));
    if (GLint l = location(u.lightDir); l >= 0) glUniform3fv(l, 1, glm::value_ptr(_passLightDir));
    if (GLint l = location(u.lightColor); l >= 0) glUniform3fv(l, 1, glm::value_ptr(_passLightColor));
    const float ambient = RenderSettings::ambientIntensity;
    if (GLint l = location(u.ambientSky); l >= 0) {
        const glm::vec3 c = ToLinear(RenderSettings::ambientSkyColor) * ambient;
        glUniform3fv(l, 1, glm::value_ptr(c));
    }
    if (GLint l = location(u.ambientGround); l >= 0) {
        const glm::vec3 c = ToLinear(RenderSettings::ambientGroundColor) * ambient;
        glUniform3fv(l, 1, glm::value_ptr(c));
    }
    if (GLint l = location(u.skyReflect); l >= 0) {
        const glm::vec3 c = ToLinear(glm::mix(RenderSettings::skyHorizonColor, RenderSettings::skyTopColor, 0.5f));
        glUniform3fv(l, 1, glm::value_ptr(c));
    }
    if (GLint l = location(u.shadowMatrix); l >= 0)
        glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(_passShadow.lookupMatrix));
    if (GLint l = location(u.shadowNormalOffset); l >= 0)
        glUniform1f(l, _passShadow.texelWorldSize * _passShadowNormalBias);
    SetShadowParams(shader, true);
    if (GLint l = location(u.fogParams); l >= 0) {
        const float range = std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 1e-3f);
        glUniform4f(l, RenderSettings::fogStartDistance, 1.0f / range, RenderSettings::fog ? 1.0f : 0.0f,
                    RenderSettings::exposure);
    }
    if (GLint l = location(u.fogColor); l >= 0) glUniform3fv(l, 1, glm::value_ptr(glm::vec3(RenderSettings::fogColor)));
    return true;
}

void RenderSystem::SetShadowParams(Shader& shader, bool receive) {
    const GLint l = shader.UniformLocation(U().shadowParams);
    if (l < 0) return;
    const float texel = _shadowResolution > 0 ? 1.0f / static_cast<float>(_shadowResolution) : 0.0f;
    glUniform4f(l, _passShadow.enabled ? _passShadowStrength : 0.0f, texel, _passShadowSoftness, receive ? 1.0f : 0.0f);
}

void RenderSystem::BindMaterial(Shader& shader, Material& material) {
    if (_boundMaterial == &material && _boundMaterialShader == &shader && _boundMaterialStamp == _passStamp) return;
    _boundMaterial = &material;
    _boundMaterialShader = &shader;
    _boundMaterialStamp = _passStamp;
    for (const Shader::Uniform& uniform : shader.uniforms()) {
        if (!uniform.materialProperty) continue;
        const Material::Value* value = material.FindValue(uniform.propertyId);
        const Shader::Property* declared = value ? nullptr : shader.FindProperty(uniform.propertyId);
        const glm::vec4 v = value ? value->value : declared ? declared->value : glm::vec4(0.0f);
        switch (uniform.glType) {
            case GL_FLOAT: glUniform1f(uniform.location, v.x); break;
            case GL_FLOAT_VEC2: glUniform2f(uniform.location, v.x, v.y); break;
            case GL_FLOAT_VEC3: glUniform3f(uniform.location, v.x, v.y, v.z); break;
            case GL_FLOAT_VEC4: glUniform4f(uniform.location, v.x, v.y, v.z, v.w); break;
            case GL_INT: glUniform1i(uniform.location, static_cast<GLint>(v.x)); break;
            case GL_SAMPLER_2D: {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
                Texture* texture = value && value->texture ? value->texture.get() : Texture2D::whiteTexture().get();
                GLuint name = texture->GpuTexture();
                if (name == 0) name = Texture2D::whiteTexture()->GpuTexture();
                glBindTexture(GL_TEXTURE_2D, name);
                break;
            }
            default: break;
        }
    }
}

void RenderSystem::DrawBatches(const std::vector<Batch>& batches, bool transparent) {
    if (batches.empty()) return;
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    for (const Batch& b : batches) {
        if (!BindShaderForPass(*b.shader)) continue;
        BindMaterial(*b.shader, *b.material);
        SetShadowParams(*b.shader, b.receiveShadows);
        int& counter = transparent ? _stats.transparentDrawCalls : _stats.opaqueDrawCalls;
        const CullMode cull = b.material->cullMode();
        if (transparent && b.material->depthPrePass()) {
            // Depth alone first, then the colour of the nearest surface only: no inner faces show.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_TRUE);
            SetCull(cull);
            DrawMesh(*b.mesh, b.submesh, b.firstInstance, b.count);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_FALSE);  // the depth test is less-or-equal: the same surface passes again
            DrawMesh(*b.mesh, b.submesh, b.firstInstance, b.count);
            counter += 2;
            _stats.instances += static_cast<int>(b.count);
            continue;
        }
        if (transparent && cull == CullMode::Back) {
            // Inner faces first, then outer ones: a see-through brick sorts itself.
            SetCull(CullMode::Front);
            DrawMesh(*b.mesh, b.submesh, b.firstInstance, b.count);
            ++counter;
        }
        SetCull(cull);
        DrawMesh(*b.mesh, b.submesh, b.firstInstance, b.count);
        ++counter;
        _stats.instances += static_cast<int>(b.count);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    SetCull(CullMode::Back);
}

void RenderSystem::DrawOutlines(const Rect& viewport, bool targetHasStencil) {
    if (_outlineDraws.empty()) return;
    glDisable(GL_BLEND);
    if (targetHasStencil) {
        // Mark the whole silhouette of every outlined object in the stencil.
        glStencilMask(0xFF);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        if (BindShaderForPass(*_depthOnly)) {
            for (const OutlineDraw& d : _outlineDraws)
                for (int s = 0; s < d.mesh->subMeshCount(); ++s) {
                    if (DrawMesh(*d.mesh, s, d.instance, 1) > 0) ++_stats.outlineDrawCalls;
                }
        }
        // The hull shows only outside the silhouettes, over everything: a highlighted brick stays findable.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilMask(0x00);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else {
        // Without a stencil buffer: the classic inverted hull, hidden by the object's own depth.
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        SetCull(CullMode::Front);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (BindShaderForPass(*_outline)) {
        const UniformIds& u = U();
        if (GLint l = _outline->UniformLocation(u.viewportSize); l >= 0)
            glUniform2f(l, viewport.width, viewport.height);
        const float pixelsPerUnit = viewport.height / kOutlineReferenceHeight;
        for (const OutlineDraw& d : _outlineDraws) {
            if (GLint l = _outline->UniformLocation(u.outlineColor); l >= 0)
                glUniform4f(l, d.color.r, d.color.g, d.color.b, d.color.a);
            if (GLint l = _outline->UniformLocation(u.outlineWidth); l >= 0) glUniform1f(l, d.width * pixelsPerUnit);
            for (int s = 0; s < d.mesh->subMeshCount(); ++s) {
                if (DrawMesh(*d.mesh, s, d.instance, 1) > 0) ++_stats.outlineDrawCalls;
            }
        }
    }
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    SetCull(CullMode::Back);
}

void RenderSystem::DrawSky(Camera& camera, const glm::mat4& viewProjection, const glm::vec3& lightDir) {
    if (!_sky->Bind()) return;
    const UniformIds& u = U();
    auto location = [&](int id) { return _sky->UniformLocation(id); };
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec3 eye = camera.transform().position();
    if (GLint l = location(u.inverseViewProjection); l >= 0)
        glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(inverse));
    if (GLint l = location(u.cameraPos); l >= 0) glUniform3fv(l, 1, glm::value_ptr(eye));
    if (GLint l = location(u.lightDir); l >= 0) glUniform3fv(l, 1, glm::value_ptr(lightDir));
    if (GLint l = location(u.skyTop); l >= 0) glUniform4fv(l, 1, glm::value_ptr(RenderSettings::skyTopColor));
    if (GLint l = location(u.skyHorizon); l >= 0) glUniform4fv(l, 1, glm::value_ptr(RenderSettings::skyHorizonColor));
    if (GLint l = location(u.skyGround); l >= 0) glUniform4fv(l, 1, glm::value_ptr(RenderSettings::skyGroundColor));
    if (GLint l = location(u.orthographic); l >= 0) glUniform1f(l, camera.orthographic() ? 1.0f : 0.0f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    _sky->passStamp = 0;
}

// ---------------------------------------------------------------------------------------------
// The screen

void RenderSystem::ChooseScreenTarget(const std::vector<Camera*>& cameras) {
    int wanted = 1;
    for (const Camera* camera : cameras)
        if (!camera->targetTexture()) wanted = std::max(wanted, camera->multisampleCount());
    _screenSamples = std::min(wanted, _maxScreenSamples);
    _useScreenTarget = _multisampleAvailable && _screenSamples > 1;
}

unsigned RenderSystem::ScreenFramebuffer() {
    GraphicsDevice& device = _graphics;
    if (!_useScreenTarget) return device.DefaultFramebuffer();
    const glm::ivec2 size(device.width(), device.height());
    if (_screenFramebuffer && size == _screenSize && _screenTargetSamples == _screenSamples) return _screenFramebuffer;
    if (_screenFramebuffer) glDeleteFramebuffers(1, &_screenFramebuffer);
    if (_screenColor) glDeleteRenderbuffers(1, &_screenColor);
    if (_screenDepth) glDeleteRenderbuffers(1, &_screenDepth);
    glGenRenderbuffers(1, &_screenColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _screenColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _screenSamples, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &_screenDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _screenDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _screenSamples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &_screenFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _screenColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _screenDepth);
    _screenSize = size;
    _screenTargetSamples = _screenSamples;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("[RenderSystem] No multisampled screen target; drawing without antialiasing");
        _useScreenTarget = _multisampleAvailable = false;
        return device.DefaultFramebuffer();
    }
    return _screenFramebuffer;
}

void RenderSystem::ResolveScreen() {
    if (!_useScreenTarget || !_screenFramebuffer) return;
    GraphicsDevice& device = _graphics;
    while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _screenFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, device.DefaultFramebuffer());
    glBlitFramebuffer(0, 0, _screenSize.x, _screenSize.y, 0, 0, _screenSize.x, _screenSize.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    if (glGetError() != GL_NO_ERROR) {
        Log::Warning("[RenderSystem] The screen can't take the multisampled frame; drawing without antialiasing");
        _useScreenTarget = _multisampleAvailable = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, device.DefaultFramebuffer());
}

}  // namespace Kestrum::Engine
