/*
 * Turns the scene's renderers, outlines and main light into GL draws, one camera after another. A
 * frame orders the cameras, picks the screen target and gathers the scene once; for each camera
 * the planner then culls, batches and fits the shadow, the instance data is uploaded, and the
 * passes follow: shadow map, clear or sky, opaque, transparent, hooks, outlines. State changes
 * mostly go through the _gl cache, so code that binds things directly must make the cache forget
 * them. Values shared by a camera's shaders sit in the _pass fields, and _passStamp tells which
 * programs already hold them.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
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

// One instance takes 20 floats of 4 bytes, 80 in all: the matrix columns start at bytes 0, 16, 32
// and 48, the tint at 64. It is also the stride of the instance attributes.
constexpr std::size_t kInstanceBytes = RenderPlanner::InstanceFloats * sizeof(float);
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

// The ids are looked up by name on the first call and kept, so a pass finds its uniforms by
// integer.
const UniformIds& U() {
    static const UniformIds ids;
    return ids;
}

// Colours are stored in gamma space while light is added up in linear space: 0.5 becomes about
// 0.22. Negative components are raised to 0 first, because pow is undefined for them; alpha is
// dropped.
glm::vec3 ToLinear(const glm::vec4& c) { return glm::pow(glm::max(glm::vec3(c), glm::vec3(0.0f)), glm::vec3(2.2f)); }

/// CPU time of the calling thread, in milliseconds: what the frame's work costs, not counting the time
/// the thread waited or was preempted.
double ThreadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

// The destructor unsubscribes from these phases, so they have to outlive the render system.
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
    // GL_SAMPLES describes the framebuffer bound at that moment, hence the bind just before.
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _maxScreenSamples = static_cast<int>(maxSamples);
    // ES 3.0 can't resolve into a framebuffer that has samples itself, so a default framebuffer
    // with 4 samples is drawn into directly. The same goes for a driver whose maximum is 1.
    _multisampleAvailable = samples <= 1 && _maxScreenSamples > 1;
    _renderSubscription = phases.RenderPhase.Subscribe(this, [this] { RenderFrame(); });
    Log::Info("[RenderSystem] Ready (up to {0}x antialiasing)",
              _multisampleAvailable ? _maxScreenSamples : std::max(1, static_cast<int>(samples)));
}

RenderSystem::~RenderSystem() {
    // Goes first: the subscribed lambda holds this object, and no frame may start on GL objects
    // that are already deleted.
    _phases.RenderPhase.Unsubscribe(_renderSubscription);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteVertexArrays(1, &_skyVao);
    if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    if (_screenFramebuffer) glDeleteFramebuffers(1, &_screenFramebuffer);
    if (_screenColor) glDeleteRenderbuffers(1, &_screenColor);
    if (_screenDepth) glDeleteRenderbuffers(1, &_screenDepth);
    GpuContext::End();
    // A render system made later may have taken over the static pointer; only the one it still
    // points at clears it.
    if (_instance == this) _instance = nullptr;
}

// Builds the programs that are not current, so that no draw has to wait for them, and answers how
// many it had to build. A shader counts even if its program turns out unusable. Only the first
// call logs its time.
int RenderSystem::PrepareShaders() {
    const auto start = std::chrono::steady_clock::now();
    for (std::string_view name : BuiltinShaders::All) Shader::Find(name);
    int compiled = 0;
    for (const std::shared_ptr<Shader>& shader : Shader::RegisteredShaders()) {
        if (shader->gpuCurrent()) continue;
        shader->GpuProgram();
        ++compiled;
    }
    _gl.ForgetProgram();  // compiling binds each program
    if (!_shadersPrepared) {
        _shadersPrepared = true;
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        Log::Info("[RenderSystem] Compiled {0} shaders in {1:F1} ms", compiled, elapsed.count());
    }
    return compiled;
}

// ---------------------------------------------------------------------------------------------
// Frame

void RenderSystem::RenderFrame() {
    GraphicsDevice& device = _graphics;
    // While this is set, cameras without a target texture draw into the screen target and share
    // the scene gathered below. Otherwise RenderCamera and RenderCameraInto take the path for a
    // camera drawn by hand, which gathers for itself.
    _inFrame = true;
    // The overlay and uploads since the last frame changed GL behind the cache's back.
    _gl.Invalidate();

    // Cameras with a target texture first (their pictures may show on screen), then by depth.
    // Each goes in after the cameras that draw before it or alongside it: a stable sort that
    // needs no buffer of its own, so a frame allocates nothing here.
    auto drawsBefore = [](const Camera* a, const Camera* b) {
        // A texture camera of depth 5 draws before a screen camera of depth -1; between two of a
        // kind the smaller depth goes first. The comparison is strict, so cameras equal in both
        // keep the order of allCameras.
        const bool aTexture = a->targetTexture() != nullptr, bTexture = b->targetTexture() != nullptr;
        if (aTexture != bTexture) return aTexture;
        return a->depth() < b->depth();
    };
    _cameras.clear();
    for (Camera* camera : Camera::allCameras())
        _cameras.insert(std::upper_bound(_cameras.begin(), _cameras.end(), camera, drawsBefore), camera);

    // Reads _cameras, so the list must be complete by now, and settles what ScreenFramebuffer goes
    // by for the rest of the frame.
    ChooseScreenTarget();
    _gl.BindFramebuffer(ScreenFramebuffer());
    _gl.SetViewport(0, 0, device.width(), device.height());
    // A clear obeys the scissor and the write masks. They are opened here so that the whole screen
    // is cleared, including parts no camera's viewport covers.
    _gl.SetScissorTest(false);
    _gl.SetColorWrite(true);
    _gl.SetDepthWrite(true);
    _gl.SetStencilWriteMask(0xFF);
    glClearColor(DefaultClearColor[0], DefaultClearColor[1], DefaultClearColor[2], DefaultClearColor[3]);
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // Every camera of the frame sees the same renderers: gathered once, not once per camera.
    GatherScene();
    for (Camera* camera : _cameras) RenderCamera(*camera);

    ResolveScreen();
    RestoreDefaultState();
    _inFrame = false;
    // The counters are handed over as a whole and start again from zero, so a camera drawn by hand
    // between two frames counts towards the later one.
    _lastFrame = _stats;
    _stats = FrameStats();
}

// Leaves GL close to its initial state for whoever draws next: tests, culling and blending off,
// counter-clockwise front faces. Unbinding the vertex array keeps later attribute or index buffer
// calls from changing a mesh's array.
void RenderSystem::RestoreDefaultState() {
    _gl.BindFramebuffer(_graphics.DefaultFramebuffer());
    _gl.SetViewport(0, 0, _graphics.width(), _graphics.height());
    _gl.BindVertexArray(0);
    _gl.UseProgram(0);
    _gl.SetDepthTest(false);
    _gl.SetCull(CullMode::Off);
    _gl.SetBlend(false);
    _gl.SetScissorTest(false);
    _gl.SetStencilTest(false);
    _gl.SetFrontFaceClockwise(false);
    _gl.SetDepthWrite(true);
}

void RenderSystem::RenderCamera(Camera& camera) {
    // A camera drawn by hand, outside the frame, follows GL calls the cache did not see.
    if (!_inFrame) _gl.Invalidate();
    if (const auto& texture = camera.targetTexture()) {
        // Asked before Framebuffer(), which makes the target if need be: afterwards there would be
        // no telling whether the cache is stale.
        const bool made = texture->IsCreated();
        const unsigned framebuffer = texture->Framebuffer();
        if (framebuffer == 0) {
            Log::Error("[RenderSystem] Camera {0}: its {1}x{2} target texture can't be drawn into", camera.name(),
                       texture->width(), texture->height());
            return;
        }
        if (!made) _gl.Invalidate();  // making the target bound its texture
        const DepthStencilFormat f = texture->depthStencilFormat();
        // Only these two formats carry a stencil; with the others DrawOutlines falls back to the
        // plain inverted hull.
        RenderCameraInto(camera, framebuffer, f == DepthStencilFormat::D24S8 || f == DepthStencilFormat::D32FS8);
        return;
    }
    // Outside the frame (a camera rendered by hand) the screen is drawn into directly.
    RenderCameraInto(camera, _inFrame ? ScreenFramebuffer() : _graphics.DefaultFramebuffer(), true);
}

// Flattens the scene into the lists the planner reads. The planner keeps pointers to their
// elements while it plans, so neither list may change between PlanObjects and the end of
// PlanShadow.
void RenderSystem::GatherScene() {
    _objects.clear();
    _slots.clear();
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        RenderPlanner::Object object;
        object.bounds = r->bounds();
        // Only the address is kept; the matrix is read when the planner copies it into the
        // instance data. The transform has to stay alive until then.
        object.matrix = &r->transform().localToWorldMatrix();
        object.tint = r->tint();
        object.layer = r->gameObject().layer();
        object.castShadows = r->castShadows();
        object.receiveShadows = r->receiveShadows();
        object.firstSlot = static_cast<std::uint32_t>(_slots.size());
        const auto& materials = r->sharedMaterials();
        // Submeshes without a material entry are not drawn, and spare materials are ignored: 3
        // submeshes with 2 materials give slots for submeshes 0 and 1.
        const int slots = std::min(mesh->subMeshCount(), static_cast<int>(materials.size()));
        for (int s = 0; s < slots; ++s) {
            Material* material = materials[static_cast<std::size_t>(s)].get();
            if (!material || mesh->GetTriangles(s).empty()) continue;
            Shader* shader = material->shader().get();
            RenderPlanner::Slot slot;
            slot.shader = shader;
            slot.material = material;
            slot.mesh = mesh;
            slot.shaderId = shader ? shader->id() : 0;
            slot.materialId = material->id();
            slot.meshId = mesh->id();
            slot.submesh = s;
            slot.queue = material->renderQueue();
            // PlanObjects leaves out slots that are not drawable, which also keeps a null shader
            // from reaching DrawBatches, where it is dereferenced.
            slot.drawable = shader && !shader->compileFailed();
            _slots.push_back(slot);
        }
        // The slots of one object lie side by side: with firstSlot 7 and 9 slots stored by now,
        // the count is 2. It may be 0; such an object draws nothing, yet it still counts as
        // visible and as a surface that takes shadows.
        object.slotCount = static_cast<std::uint32_t>(_slots.size()) - object.firstSlot;
        _objects.push_back(object);
    }

    _outlines.clear();
    for (Outline* outline : Outline::enabledOutlines()) {
        MeshRenderer* r = outline->renderer();
        // An outline goes with its renderer: it is left out when that is missing, disabled or
        // without vertices. Materials are not asked for, since the outline passes use shaders of
        // their own on the whole mesh.
        if (!r || !r->isActiveAndEnabled() || outline->width() <= 0.0f) continue;
        Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        _outlines.push_back({r->bounds(), &r->transform().localToWorldMatrix(), r->gameObject().layer(), mesh,
                             outline->color(), outline->width()});
    }
}

// Answers a disabled fit when there is no light or it casts no shadow. It must run after Begin,
// whose culling mask it relies on, and before UploadInstances, because planning the casters adds
// their instances to the shared data.
RenderPlanner::ShadowFit RenderSystem::PlanShadow(Camera& camera, Light* light) {
    if (!light || light->shadows() == LightShadows::None || light->shadowStrength() <= 0.0f) return {};
    RenderPlanner::ShadowRequest request;
    request.lightForward = light->transform().forward();
    const float nearDistance = camera.nearClipPlane();
    // The camera's far plane or the shadow distance, whichever is nearer, but at least a little
    // beyond the near plane so the view box keeps some depth. Near 0.3, far 1000 and distance 40
    // give 40; with near 50 it would be 50.01.
    const float farDistance =
        std::max(nearDistance + 0.01f, std::min(camera.farClipPlane(), RenderSettings::shadowDistance));
    std::size_t corner = 0;
    for (float z : {nearDistance, farDistance})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f}) request.viewCorners[corner++] = camera.ViewportToWorldPoint({x, y, z});
    // The planner divides by this number to get the texel size and the map is made with it, so
    // both must use the same clamped value. The lower limit also rules out a division by zero.
    request.resolution = std::clamp(RenderSettings::shadowResolution, 256, 4096);
    RenderPlanner::ShadowFit fit = _planner.PlanShadow(_objects, _slots, request);
    if (fit.enabled && !EnsureShadowMap(request.resolution)) fit.enabled = false;
    return fit;
}

void RenderSystem::RenderCameraInto(Camera& camera, unsigned framebuffer, bool targetHasStencil) {
    const Rect viewport = camera.pixelRect();
    // A viewport under one pixel draws nothing and is not counted. Past this point the width and
    // height cut down to whole numbers are at least 1.
    if (viewport.width < 1.0f || viewport.height < 1.0f) return;
    ++_stats.camerasRendered;

    const double t0 = ThreadCpuMilliseconds();
    const glm::mat4 viewProjection = camera.viewProjectionMatrix();
    if (!_inFrame) GatherScene();  // a camera drawn by hand, outside the frame
    RenderPlanner::View view;
    view.viewProjection = viewProjection;
    view.eye = camera.transform().position();
    view.forward = camera.transform().forward();
    view.orthographic = camera.orthographic();
    view.cullingMask = camera.cullingMask();
    view.instancing = _instancing;
    _planner.Begin(view);
    const double t1 = ThreadCpuMilliseconds();

    _planner.PlanObjects(_objects, _slots);
    _stats.visibleRenderers += static_cast<int>(_planner.visibleCount());
    _planner.PlanOutlines(_outlines);
    Light* light = Light::main();
    // Planned last of the three, but drawn first: the shadow map has to be filled before the
    // camera's own passes read it.
    const RenderPlanner::ShadowFit shadow = PlanShadow(camera, light);
    const double t2 = ThreadCpuMilliseconds();

    // One upload serves the opaque, transparent, outline and shadow draws, since their plans
    // append to one array and refer to it by instance number. It therefore has to follow the last
    // of them.
    UploadInstances();
    _gl.SetFrontFaceClockwise(true);  // left-handed: front faces wind clockwise on screen
    if (shadow.enabled) DrawShadowMap(shadow);

    _gl.BindFramebuffer(framebuffer);
    // The game's screen may be a column of a wider window.
    const int windowX = camera.targetTexture() ? 0 : Screen::offsetX();
    // Camera rectangles count from the game's screen, GL's from the window: x 100 with an offset
    // of 420 becomes 520. A target texture has no such offset.
    const auto vx = static_cast<GLint>(viewport.x) + windowX, vy = static_cast<GLint>(viewport.y);
    const auto vw = static_cast<GLsizei>(viewport.width), vh = static_cast<GLsizei>(viewport.height);
    _gl.SetViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    _gl.SetScissorTest(true);  // clears stay inside the viewport
    _gl.SetColorWrite(true);
    _gl.SetDepthWrite(true);
    _gl.SetStencilWriteMask(0xFF);
    _gl.SetStencilTest(false);
    _gl.SetBlend(false);
    _gl.SetDepthTest(true);
    _gl.SetDepthFunctionLessEqual();

    // Per-pass values every shader of this camera reads.
    ++_passStamp;
    // Set after DrawShadowMap, which writes the light's matrix into the same field under a stamp
    // of its own. The newer stamp makes the depth-only shader take the camera's matrix when
    // DrawOutlines uses it again.
    _passViewProjection = viewProjection;
    _passCameraPosition = camera.transform().position();
    // Points towards the light, so against its forward direction. Without a light the fixed
    // direction still serves the sky and the shaders, while the light's colour is black.
    _passLightDir = light ? -light->transform().forward() : glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f));
    _passLightColor = light ? ToLinear(light->color()) * light->intensity() : glm::vec3(0.0f);
    _passShadow = shadow;
    // The light can be read without a check here: PlanShadow gives an enabled fit only when there
    // is one.
    _passShadowStrength = shadow.enabled ? light->shadowStrength() : 0.0f;
    _passShadowSoftness =
        shadow.enabled ? (light->shadows() == LightShadows::Soft ? light->shadowSoftness() : 0.0f) : 0.0f;
    _passShadowNormalBias = shadow.enabled ? light->shadowNormalBias() : 0.0f;

    const glm::vec4& bg = camera.backgroundColor();
    // With a skybox the colour is not cleared, because the sky is drawn over it. Depth keeps the
    // picture of the cameras before, so this one draws on top of it; Nothing keeps their depth as
    // well.
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
            Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            DrawSky(camera, viewProjection, _passLightDir);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth: Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    // Opaque surfaces come first because they write the depth that the transparent ones are tested
    // against.
    DrawBatches(_planner.opaqueBatches(), false);
    DrawBatches(_planner.transparentBatches(), true);
    if (CameraTransparentPass.HasSubscribers()) {
        CameraTransparentPass.Raise(camera, viewProjection);
        // The hooks bound programs, arrays, buffers and textures of their own.
        _gl.Invalidate();
        // Forgetting the material and the instance pointers makes the next draw set both again. No
        // mesh is drawn with vertex array 0, so 0 never matches.
        _boundMaterial = nullptr;
        _instancePointersArray = 0;
    }
    DrawOutlines(viewport, targetHasStencil);

    // The blit in ResolveScreen obeys the scissor too: left on, it would copy only the last
    // camera's rectangle to the screen.
    _gl.SetScissorTest(false);
    _gl.SetBlend(false);
    _gl.SetDepthWrite(true);
    _gl.BindVertexArray(0);
    const double t3 = ThreadCpuMilliseconds();
    // The objects are tested against the frustum inside PlanObjects, so that time goes to
    // batchMilliseconds. The first span holds the view's set-up and, for a camera drawn by hand,
    // the gathering of the scene.
    _stats.cullMilliseconds += t1 - t0;
    _stats.batchMilliseconds += t2 - t1;
    _stats.submitMilliseconds += t3 - t2;
}

void RenderSystem::Clear(unsigned buffers) {
    // With draw calls switched off, clears and draws are skipped, while state changes, uploads and
    // counters go on as usual.
    if (_drawCallsEnabled) glClear(buffers);
}

// ---------------------------------------------------------------------------------------------
// Shadows

bool RenderSystem::EnsureShadowMap(int resolution) {
    // Answers whether a map of this size is ready, rebuilding it only when the resolution changes.
    // A failed build sets the names and the size to 0, so deleted names are not used again and the
    // next call makes another attempt.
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
    // Lookups answer with the result of a depth comparison, not with a depth, so shaders must read
    // the map through a shadow sampler. Linear filtering can then blend neighbouring results,
    // which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // The framebuffer has a depth attachment only, so there is no colour buffer to draw to or read
    // from.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("[RenderSystem] The {0}x{0} shadow map can't be drawn into; shadows are off", resolution);
        glDeleteFramebuffers(1, &_shadowFramebuffer);
        glDeleteTextures(1, &_shadowTexture);
        _shadowFramebuffer = _shadowTexture = 0;
        _shadowResolution = 0;
        _gl.Invalidate();
        return false;
    }
    _shadowResolution = resolution;
    _gl.Invalidate();  // making the map bound its texture and framebuffer
    return true;
}

void RenderSystem::DrawShadowMap(const RenderPlanner::ShadowFit& shadow) {
    _gl.BindFramebuffer(_shadowFramebuffer);
    _gl.SetViewport(0, 0, _shadowResolution, _shadowResolution);
    // The scissor and the depth write mask also govern the clear below. Left over from an earlier
    // pass, they could keep part of the old map.
    _gl.SetScissorTest(false);
    _gl.SetBlend(false);
    _gl.SetStencilTest(false);
    _gl.SetDepthTest(true);
    _gl.SetDepthFunctionLessEqual();
    _gl.SetDepthWrite(true);
    Clear(GL_DEPTH_BUFFER_BIT);
    _gl.SetColorWrite(false);
    // Faces turned away from the light write the depth: lit faces never shadow themselves.
    _gl.SetCull(CullMode::Front);
    _gl.SetPolygonOffsetFill(true);
    // Pushes the depths slightly away from the light, more for steep faces, to keep rounding from
    // showing as stripes of shadow.
    glPolygonOffset(1.0f, 1.0f);
    // A new stamp makes the depth-only program take the light's matrix, even if it was last used
    // with a camera's.
    ++_passStamp;
    _passViewProjection = shadow.viewProjection;
    if (BindShaderForPass(*_depthOnly)) {
        for (const Batch& b : _planner.shadowBatches()) {
            DrawMesh(*b.mesh, b.submesh, b.firstInstance, b.count);
            ++_stats.shadowDrawCalls;
        }
    }
    _gl.SetPolygonOffsetFill(false);
    _gl.SetCull(CullMode::Back);
    _gl.SetColorWrite(true);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void RenderSystem::UploadInstances() {
    const std::vector<float>& instanceData = _planner.instanceData();
    const std::size_t bytes = instanceData.size() * sizeof(float);
    _gl.BindArrayBuffer(_instanceBuffer);
    // Grows with half as much again to spare and never shrinks. 100 instances need 8000 bytes and
    // get 12000, room for 150; 3 instances need 240 and get the minimum of 5120, room for 64.
    if (bytes > _instanceBufferCapacity)
        _instanceBufferCapacity = std::max<std::size_t>(bytes + bytes / 2, 64 * kInstanceBytes);
    // A fresh store every time: the driver need not wait for draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceBufferCapacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData.data());
    _instancePointersArray = 0;
}

// Draws have no first-instance argument in ES 3.0, so the pointers are moved instead: first
// instance 5 starts at byte 400. The given vertex array must already be bound, as DrawMesh sees
// to, or another array's pointers would change.
void RenderSystem::BindInstanceAttributes(Mesh& mesh, unsigned vertexArray, std::uint32_t firstInstance) {
    // The pointers are the bound vertex array's own state: the same array drawing the same instances
    // again (a second pass, a second submesh) keeps them.
    if (_instancePointersArray == vertexArray && _instancePointersFirst == firstInstance) return;
    _instancePointersArray = vertexArray;
    _instancePointersFirst = firstInstance;
    _gl.BindArrayBuffer(_instanceBuffer);
    const std::uintptr_t base = static_cast<std::uintptr_t>(firstInstance) * kInstanceBytes;
    // Enabling and divisors belong to the vertex array as well, so they are set once and
    // remembered in the mesh. A divisor of 1 moves an attribute on per instance instead of per
    // vertex.
    const bool enable = !mesh.instanceAttributesEnabled;
    mesh.instanceAttributesEnabled = true;
    // A matrix attribute fills four locations in a row, one per column; column 2 is read from 32
    // bytes into the instance.
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint location = Mesh::AttributeInstanceMatrix + column;
        if (enable) glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kInstanceBytes),
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
        if (enable) glVertexAttribDivisor(location, 1);
    }
    if (enable) glEnableVertexAttribArray(Mesh::AttributeInstanceColor);
    glVertexAttribPointer(Mesh::AttributeInstanceColor, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kInstanceBytes),
                          reinterpret_cast<const void*>(base + 16 * sizeof(float)));
    if (enable) glVertexAttribDivisor(Mesh::AttributeInstanceColor, 1);
}

// Answers the number of triangles, or 0 when the mesh has no vertex array or the submesh no
// indices. 36 indices and 10 instances make 12 * 10 = 120. DrawOutlines uses the answer to count
// only draws that took place.
long long RenderSystem::DrawMesh(Mesh& mesh, int submesh, std::uint32_t firstInstance, std::uint32_t count) {
    if (!mesh.gpuCurrent()) {
        // The upload binds the mesh's own array and buffers; a new array may reuse an old name.
        mesh.GpuVertexArray();
        _gl.ForgetBuffers();
        _instancePointersArray = 0;
    }
    const unsigned vertexArray = mesh.GpuVertexArray();
    if (vertexArray == 0) return 0;
    _gl.BindVertexArray(vertexArray);
    const Mesh::GpuSubMesh* range = mesh.gpuSubMesh(submesh);
    if (!range || range->indexCount == 0) return 0;
    BindInstanceAttributes(mesh, vertexArray, firstInstance);
    if (_drawCallsEnabled)
        glDrawElementsInstanced(GL_TRIANGLES, range->indexCount, mesh.gpuIndexType(),
                                reinterpret_cast<const void*>(range->indexOffsetBytes), static_cast<GLsizei>(count));
    const long long triangles = static_cast<long long>(range->indexCount / 3) * count;
    ++_stats.drawCalls;
    _stats.triangles += triangles;
    return triangles;
}

// Makes the shader's program current with this pass's values. False means there is no usable
// program, and the callers then skip their draws.
bool RenderSystem::BindShaderForPass(Shader& shader) {
    const unsigned program = shader.GpuProgram();
    if (program == 0) return false;
    _gl.UseProgram(program);
    const UniformIds& u = U();
    // Texture units are shared by all programs: another shader may have used this one's shadow unit.
    for (const Shader::Uniform& uniform : shader.uniforms()) {
        if (uniform.propertyId != u.shadowMap || uniform.textureUnit < 0) continue;
        _gl.BindTexture2D(uniform.textureUnit, _shadowTexture);
    }
    // A program keeps its uniforms, so what follows is sent once per pass: of 50 batches with this
    // shader the first sends it and the other 49 stop here.
    if (shader.passStamp == _passStamp) return true;
    shader.passStamp = _passStamp;
    auto location = [&](int id) { return shader.UniformLocation(id); };
    // A negative location means the program doesn't use that uniform, so shaders need to declare
    // only what they read.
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
        // The halfway colour is mixed before the conversion: the default reds 0.85 and 0.42 give
        // 0.635, which is then made linear.
        const glm::vec3 c = ToLinear(glm::mix(RenderSettings::skyHorizonColor, RenderSettings::skyTopColor, 0.5f));
        glUniform3fv(l, 1, glm::value_ptr(c));
    }
    if (GLint l = location(u.shadowMatrix); l >= 0)
        glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(_passShadow.lookupMatrix));
    if (GLint l = location(u.shadowNormalOffset); l >= 0)
        glUniform1f(l, _passShadow.texelWorldSize * _passShadowNormalBias);
    // Starts the pass with shadows received; DrawBatches then sets the flag for each batch.
    SetShadowParams(shader, true);
    if (GLint l = location(u.fogParams); l >= 0) {
        // Start, inverse length, switch and exposure share one vector. The defaults 20 and 60 give
        // a length of 40 and an inverse of 0.025. An end at or before the start is treated as a
        // length of 0.001, which avoids dividing by zero.
        const float range = std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 1e-3f);
        glUniform4f(l, RenderSettings::fogStartDistance, 1.0f / range, RenderSettings::fog ? 1.0f : 0.0f,
                    RenderSettings::exposure);
    }
    // Sent as stored, in gamma space, unlike the ambient and light colours.
    if (GLint l = location(u.fogColor); l >= 0) glUniform3fv(l, 1, glm::value_ptr(glm::vec3(RenderSettings::fogColor)));
    return true;
}

// Packs strength, texel size in texture coordinates (1/2048 for a 2048 map), softness and the
// receive flag. This one can change from batch to batch within a pass, so it stands outside the
// stamp check and is sent only when the value differs.
void RenderSystem::SetShadowParams(Shader& shader, bool receive) {
    const GLint l = shader.UniformLocation(U().shadowParams);
    if (l < 0) return;
    const float texel = _shadowResolution > 0 ? 1.0f / static_cast<float>(_shadowResolution) : 0.0f;
    const glm::vec4 params(_passShadow.enabled ? _passShadowStrength : 0.0f, texel, _passShadowSoftness,
                           receive ? 1.0f : 0.0f);
    if (!shader.UniformHolds(l, params)) glUniform4f(l, params.x, params.y, params.z, params.w);
}

unsigned RenderSystem::PrepareTexture(Texture& texture, int unit) {
    // The answer may be 0 when the texture could not be made; BindMaterial then turns to the white
    // one.
    if (texture.gpuCurrent()) return texture.GpuTexture();
    // Making or uploading binds the texture to the active unit: let that be its own unit.
    _gl.ActivateTextureUnit(unit);
    const unsigned name = texture.GpuTexture();
    _gl.ForgetTexture(unit);
    return name;
}

void RenderSystem::BindMaterial(Shader& shader, Material& material) {
    // The stamp is part of the test, so a material changed between two passes is looked at again.
    if (_boundMaterial == &material && _boundMaterialShader == &shader && _boundMaterialStamp == _passStamp) return;
    _boundMaterial = &material;
    _boundMaterialShader = &shader;
    _boundMaterialStamp = _passStamp;
    for (const Shader::Uniform& uniform : shader.uniforms()) {
        if (!uniform.materialProperty) continue;
        // The material's own value comes first, then the default the shader declares, then zero. A
        // value left out must still be sent, or the one from the previous material would stay in
        // the program.
        const Material::Value* value = material.FindValue(uniform.propertyId);
        const Shader::Property* declared = value ? nullptr : shader.FindProperty(uniform.propertyId);
        const glm::vec4 v = value ? value->value : declared ? declared->value : glm::vec4(0.0f);
        // Programs keep their uniforms: materials that share a value (most share all but the colour)
        // leave it as the last one set it.
        if (uniform.glType != GL_SAMPLER_2D && shader.UniformHolds(uniform.location, v)) continue;
        switch (uniform.glType) {
            case GL_FLOAT: glUniform1f(uniform.location, v.x); break;
            case GL_FLOAT_VEC2: glUniform2f(uniform.location, v.x, v.y); break;
            case GL_FLOAT_VEC3: glUniform3f(uniform.location, v.x, v.y, v.z); break;
            case GL_FLOAT_VEC4: glUniform4f(uniform.location, v.x, v.y, v.z, v.w); break;
            case GL_INT: glUniform1i(uniform.location, static_cast<GLint>(v.x)); break;
            // Textures are bound even when nothing changed in the material, because units are
            // shared and another program may have used this one.
            case GL_SAMPLER_2D: {
                Texture* texture = value && value->texture ? value->texture.get() : Texture2D::whiteTexture().get();
                GLuint name = PrepareTexture(*texture, uniform.textureUnit);
                if (name == 0) name = PrepareTexture(*Texture2D::whiteTexture(), uniform.textureUnit);
                _gl.BindTexture2D(uniform.textureUnit, name);
                break;
            }
            default: break;
        }
    }
}

void RenderSystem::DrawBatches(const std::vector<Batch>& batches, bool transparent) {
    if (batches.empty()) return;
    // Transparent surfaces are tested against depth but don't write it, so one of them can't hide
    // another that is drawn later.
    _gl.SetBlend(transparent);
    if (transparent) _gl.SetAlphaBlendFunction();
    _gl.SetDepthWrite(!transparent);
    for (const Batch& b : batches) {
        if (!BindShaderForPass(*b.shader)) continue;
        BindMaterial(*b.shader, *b.material);
        // Batches with the same shader can differ in whether they take shadows, so the flag is set
        // for each.
        SetShadowParams(*b.shader, b.receiveShadows);
        int& counter = transparent ? _stats.transparentDrawCalls : _stats.opaqueDrawCalls;
        const CullMode cull = b.material->cullMode();
        if (transparent && b.material->depthPrePass()) {
            // Depth alone first, then the colour of the nearest surface only: no inner faces show.
            _gl.SetColorWrite(false);
            _gl.SetDepthWrite(true);
            _gl.SetCull(cull);
            DrawMesh(*b.mesh, b.submesh, b.firstInstance, b.count);
            _gl.SetColorWrite(true);
            _gl.SetDepthWrite(false);  // the depth test is less-or-equal: the same surface passes again
            DrawMesh(*b.mesh, b.submesh, b.firstInstance, b.count);
            counter += 2;
            _stats.instances += static_cast<int>(b.count);
            continue;
        }
        if (transparent && cull == CullMode::Back) {
            // Inner faces first, then outer ones: a see-through brick sorts itself.
            _gl.SetCull(CullMode::Front);
            DrawMesh(*b.mesh, b.submesh, b.firstInstance, b.count);
            ++counter;
        }
        // Other transparent materials, without a pre-pass, are drawn once with their own culling.
        // A back-culled one has now been drawn twice, which adds 2 to the draw counter but its
        // instances only once.
        _gl.SetCull(cull);
        DrawMesh(*b.mesh, b.submesh, b.firstInstance, b.count);
        ++counter;
        _stats.instances += static_cast<int>(b.count);
    }
    _gl.SetDepthWrite(true);
    _gl.SetBlend(false);
    _gl.SetCull(CullMode::Back);
}

void RenderSystem::DrawOutlines(const Rect& viewport, bool targetHasStencil) {
    const std::vector<RenderPlanner::OutlineDraw>& outlineDraws = _planner.outlineDraws();
    if (outlineDraws.empty()) return;
    _gl.SetBlend(false);
    if (targetHasStencil) {
        // Mark the whole silhouette of every outlined object in the stencil.
        _gl.SetStencilWriteMask(0xFF);
        // The scissor set by RenderCameraInto keeps this clear within the camera's viewport.
        Clear(GL_STENCIL_BUFFER_BIT);
        _gl.SetStencilTest(true);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        _gl.SetColorWrite(false);
        // Parts hidden behind other objects are marked too, and with culling off from both sides.
        _gl.SetDepthTest(false);
        _gl.SetDepthWrite(false);
        _gl.SetCull(CullMode::Off);
        if (BindShaderForPass(*_depthOnly)) {
            // The marking is finished before any hull is drawn, so the hull of one outlined object
            // doesn't run across another.
            for (const RenderPlanner::OutlineDraw& d : outlineDraws)
                for (int s = 0; s < d.mesh->subMeshCount(); ++s) {
                    if (DrawMesh(*d.mesh, s, d.instance, 1) > 0) ++_stats.outlineDrawCalls;
                }
        }
        // The hull shows only outside the silhouettes, over everything: a highlighted brick stays findable.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        _gl.SetStencilWriteMask(0x00);
        _gl.SetColorWrite(true);
    } else {
        // Without a stencil buffer: the classic inverted hull, hidden by the object's own depth.
        _gl.SetDepthTest(true);
        _gl.SetDepthWrite(false);
        // Only the far side of the widened hull is drawn, so the object in front covers it except
        // around the rim.
        _gl.SetCull(CullMode::Front);
    }
    _gl.SetBlend(true);
    _gl.SetAlphaBlendFunction();
    if (BindShaderForPass(*_outline)) {
        const UniformIds& u = U();
        if (GLint l = _outline->UniformLocation(u.viewportSize); l >= 0)
            glUniform2f(l, viewport.width, viewport.height);
        // Widths scale with the viewport's height: at 540 high the factor is 0.5 and a width of 4
        // becomes 2, so an outline keeps its share of the picture.
        const float pixelsPerUnit = viewport.height / kOutlineReferenceHeight;
        for (const RenderPlanner::OutlineDraw& d : outlineDraws) {
            if (GLint l = _outline->UniformLocation(u.outlineColor); l >= 0)
                glUniform4f(l, d.color.r, d.color.g, d.color.b, d.color.a);
            if (GLint l = _outline->UniformLocation(u.outlineWidth); l >= 0) glUniform1f(l, d.width * pixelsPerUnit);
            for (int s = 0; s < d.mesh->subMeshCount(); ++s) {
                if (DrawMesh(*d.mesh, s, d.instance, 1) > 0) ++_stats.outlineDrawCalls;
            }
        }
    }
    // Undone here because later cameras and passes expect the stencil test off and its mask open.
    _gl.SetStencilTest(false);
    _gl.SetStencilWriteMask(0xFF);
    _gl.SetBlend(false);
    _gl.SetDepthTest(true);
    _gl.SetDepthWrite(true);
    _gl.SetCull(CullMode::Back);
}

void RenderSystem::DrawSky(Camera& camera, const glm::mat4& viewProjection, const glm::vec3& lightDir) {
    const unsigned program = _sky->GpuProgram();
    if (program == 0) return;
    _gl.UseProgram(program);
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
    // The sky neither tests nor writes depth, so whatever is drawn later lands in front of it.
    _gl.SetDepthTest(false);
    _gl.SetDepthWrite(false);
    _gl.SetCull(CullMode::Off);
    // This array has no attributes: the vertex shader has to work out the three corners from the
    // vertex index. ES still wants an array of its own bound, so that no mesh's array is read.
    _gl.BindVertexArray(_skyVao);
    if (_drawCallsEnabled) glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    _gl.SetDepthTest(true);
    _gl.SetDepthWrite(true);
    _gl.SetCull(CullMode::Back);
    // The uniforms were set here without BindShaderForPass; a stamp of 0 makes that method send
    // its full set if a material uses this shader.
    _sky->passStamp = 0;
}

// ---------------------------------------------------------------------------------------------
// The screen

void RenderSystem::ChooseScreenTarget() {
    // The most demanding screen camera decides for the whole screen: requests of 2 and 4 give 4,
    // and 8 with a maximum of 4 also gives 4. Cameras with a target texture have no say.
    int wanted = 1;
    for (const Camera* camera : _cameras)
        if (!camera->targetTexture()) wanted = std::max(wanted, camera->multisampleCount());
    _screenSamples = std::min(wanted, _maxScreenSamples);
    _useScreenTarget = _multisampleAvailable && _screenSamples > 1;
}

unsigned RenderSystem::ScreenFramebuffer() {
    GraphicsDevice& device = _graphics;
    if (!_useScreenTarget) return device.DefaultFramebuffer();
    const glm::ivec2 size(device.width(), device.height());
    // The target is kept until the device's size or the sample count changes; then its three
    // objects are made anew.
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
    _gl.Invalidate();  // making the target bound its renderbuffers and framebuffer
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("[RenderSystem] No multisampled screen target; drawing without antialiasing");
        // Clearing _multisampleAvailable too keeps ChooseScreenTarget from asking for the target
        // again in the next frame.
        _useScreenTarget = _multisampleAvailable = false;
        return device.DefaultFramebuffer();
    }
    return _screenFramebuffer;
}

void RenderSystem::ResolveScreen() {
    if (!_useScreenTarget || !_screenFramebuffer) return;
    GraphicsDevice& device = _graphics;
    // Errors left by earlier calls are drained first, so that the check below speaks only of this
    // resolve.
    while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _screenFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, device.DefaultFramebuffer());
    // A multisampled blit in ES 3.0 needs equal rectangles and matching colour formats on both
    // sides. A default framebuffer of another format shows up as a GL error, and later frames are
    // then drawn directly.
    if (_drawCallsEnabled)
        glBlitFramebuffer(0, 0, _screenSize.x, _screenSize.y, 0, 0, _screenSize.x, _screenSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    else
        glFlush();  // what the resolve would hand the GPU, so the driver's frames keep their pace
    if (glGetError() != GL_NO_ERROR) {
        Log::Warning("[RenderSystem] The screen can't take the multisampled frame; drawing without antialiasing");
        _useScreenTarget = _multisampleAvailable = false;
    }
    _gl.ForgetFramebuffer();  // read and draw were bound apart
    _gl.BindFramebuffer(device.DefaultFramebuffer());
}

}  // namespace Kestrum::Engine
