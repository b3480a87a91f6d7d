#pragma once
// Draws the scene for every enabled camera, in depth order (cameras with a target texture first):
//   shadow map of the directional light (casters fitted to what the camera sees),
//   clear (sky, colour, depth or nothing) within the camera's viewport,
//   opaque renderers, those sharing a mesh and material in one instanced call,
//   transparent renderers, back to front,
//   outlines (a stencil mask and a hull pushed out along the normals).
// Made by the engine when it has a graphics device; in no-render runs there is none, and cameras,
// renderers and bounds still work without it.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/FramePhases.h"
#include "engine/core/Geometry.h"
#include "engine/render/GlStateCache.h"
#include "engine/render/RenderPlanner.h"

namespace Kestrum::Engine {

class GraphicsDevice;

class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class Shader;
class Texture;

class RenderSystem final : public EngineSubsystem {
public:
    /// What one frame drew; benchmarks and tests read it.
    struct FrameStats {
        int drawCalls = 0;  ///< every draw call, all passes
        int opaqueDrawCalls = 0;
        int transparentDrawCalls = 0;
        int shadowDrawCalls = 0;
        int outlineDrawCalls = 0;
        int instances = 0;        ///< mesh instances drawn in the opaque and transparent passes
        long long triangles = 0;  ///< triangles drawn in all passes
        int camerasRendered = 0;
        int visibleRenderers = 0;  ///< renderers that passed layer and frustum culling
        // CPU time of the rendering thread (not wall time: waits and preemption don't count).
        double cullMilliseconds = 0.0;    ///< culling
        double batchMilliseconds = 0.0;   ///< sorting, batching, instance data and shadow casters
        double submitMilliseconds = 0.0;  ///< GL calls
    };

    RenderSystem(FramePhases& phases, GraphicsDevice& graphics);
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    ~RenderSystem() override;

    /// The live render system, or null (no-render runs).
    static RenderSystem* Instance() { return _instance; }

    /// Draws all enabled cameras; the engine's render phase calls it once per frame.
    void RenderFrame();
    /// Draws one camera into its target now.
    void RenderCamera(Camera& camera);
    /// Raised in every camera's pass after its transparent renderers, with the camera's viewport and
    /// view-projection set and depth testing on: effects that draw themselves (particles) hook in here
    /// and leave blending off and depth writes on as they found them.
    static inline Event<Camera&, const glm::mat4&> CameraTransparentPass;

    /// Compiles every program the game draws with (the engine's own shaders and those registered) that
    /// this context has not compiled yet, so that none compiles during play: the start sequence calls
    /// it while the loading screen shows. Logs the count and time the first time; answers the count.
    int PrepareShaders();

    /// GL state calls the cache made and skipped, since the render system started.
    const GlStateCache& glState() const { return _gl; }

    /// The counters of the last finished frame.
    const FrameStats& lastFrameStats() const { return _lastFrame; }
    /// The counters gathered since the last frame finished (Camera::Render calls included).
    const FrameStats& currentStats() const { return _stats; }

    /// Instanced batches (on by default); off, every renderer is drawn with its own call.
    bool instancing() const { return _instancing; }
    void SetInstancing(bool enabled) { _instancing = enabled; }
    /// Profiling: off, every GL call is made except those that make pixels (draws of the 3D passes,
    /// the sky, the UI and particles, clears and the multisample resolve), so the engine's own CPU
    /// cost can be told apart from the GPU's: a software GPU shades and fills inside those calls.
    bool drawCallsEnabled() const { return _drawCallsEnabled; }
    void SetDrawCallsEnabled(bool enabled) { _drawCallsEnabled = enabled; }

private:
    using Batch = RenderPlanner::Batch;

    void RenderCameraInto(Camera& camera, unsigned framebuffer, bool targetHasStencil);
    /// The renderers and outlines of the scene as the planner takes them.
    void GatherScene();
    /// The shadow of the main light in this camera's view, fitted by the planner; disabled when the
    /// light casts none or the map can't be made.
    RenderPlanner::ShadowFit PlanShadow(Camera& camera, Light* light);
    void DrawShadowMap(const RenderPlanner::ShadowFit& shadow);
    void DrawSky(Camera& camera, const glm::mat4& viewProjection, const glm::vec3& lightDir);
    void DrawBatches(const std::vector<Batch>& batches, bool transparent);
    void DrawOutlines(const Rect& viewport, bool targetHasStencil);
    /// Leaves GL state as the overlay and effects drawing on their own expect it: defaults.
    void RestoreDefaultState();
    bool BindShaderForPass(Shader& shader);
    /// The texture's GL name, made or uploaded first when it has to be (on `unit`, which that binds).
    unsigned PrepareTexture(Texture& texture, int unit);
    void BindMaterial(Shader& shader, Material& material);
    /// Shadow strength, texel size, blur radius and whether the batch receives shadows.
    void SetShadowParams(Shader& shader, bool receive);
    /// Points the per-instance attributes of the bound vertex array at the instance data from `firstInstance`.
    void BindInstanceAttributes(Mesh& mesh, unsigned vertexArray, std::uint32_t firstInstance);
    /// Answers the triangles drawn.
    long long DrawMesh(Mesh& mesh, int submesh, std::uint32_t firstInstance, std::uint32_t count);
    void UploadInstances();
    /// What the screen cameras of this frame ask for: the multisampled target or the plain screen.
    void ChooseScreenTarget();
    unsigned ScreenFramebuffer();
    void ResolveScreen();
    /// glClear of `buffers` (a GL bit mask), unless draws are off.
    void Clear(unsigned buffers);
    bool EnsureShadowMap(int resolution);

    FramePhases& _phases;
    GraphicsDevice& _graphics;
    static inline RenderSystem* _instance = nullptr;
    SubscriptionId _renderSubscription = 0;
    FrameStats _stats;
    FrameStats _lastFrame;
    bool _instancing = true;
    bool _drawCallsEnabled = true;
    bool _inFrame = false;
    bool _shadersPrepared = false;

    // Shared GPU objects.
    unsigned _instanceBuffer = 0;
    std::size_t _instanceBufferCapacity = 0;
    unsigned _skyVao = 0;
    unsigned _shadowFramebuffer = 0, _shadowTexture = 0;
    int _shadowResolution = 0;
    /// The screen itself is single-sampled and a multisampled target can stand in for it.
    bool _multisampleAvailable = false;
    int _maxScreenSamples = 0;
    /// This frame draws into the multisampled target, at _screenSamples.
    bool _useScreenTarget = false;
    int _screenSamples = 0;
    /// Samples of the target as made (0: not made).
    int _screenTargetSamples = 0;
    unsigned _screenFramebuffer = 0, _screenColor = 0, _screenDepth = 0;
    glm::ivec2 _screenSize{0, 0};
    std::shared_ptr<Shader> _depthOnly, _outline, _sky;

    // Per-pass state.
    std::uint64_t _passStamp = 0;
    glm::mat4 _passViewProjection{1.0f};
    glm::vec3 _passCameraPosition{0.0f};
    glm::vec3 _passLightDir{0.0f, 1.0f, 0.0f};
    glm::vec3 _passLightColor{0.0f};
    RenderPlanner::ShadowFit _passShadow;
    float _passShadowStrength = 0.0f, _passShadowSoftness = 0.0f, _passShadowNormalBias = 0.0f;
    Material* _boundMaterial = nullptr;
    Shader* _boundMaterialShader = nullptr;
    std::uint64_t _boundMaterialStamp = 0;

    // Kept between cameras and frames: a steady scene draws without allocating.
    std::vector<Camera*> _cameras;
    std::vector<RenderPlanner::Object> _objects;
    std::vector<RenderPlanner::Slot> _slots;
    std::vector<RenderPlanner::OutlineObject> _outlines;
    RenderPlanner _planner;

    GlStateCache _gl;
    /// The vertex array whose per-instance attributes point at _instancePointersFirst (0: none).
    unsigned _instancePointersArray = 0;
    std::uint32_t _instancePointersFirst = 0;
};

}  // namespace Kestrum::Engine
