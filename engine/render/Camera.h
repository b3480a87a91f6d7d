#pragma once
// A camera looks along its object's forward axis (z), y up, left-handed. It draws into the screen, or
// into its target texture, within its viewport rectangle; cameras draw in order of depth (those with
// a target texture first). Screen points are in pixels with (0, 0) at the bottom-left; viewport points
// run from (0, 0) to (1, 1) over the camera's rectangle; the z of a screen or viewport point is the
// distance in world units in front of the camera.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

class RenderTexture;

enum class CameraClearFlags {
    Skybox,      ///< the sky of RenderSettings, and depth
    SolidColor,  ///< the background colour, and depth
    Depth,       ///< depth only: draws over what earlier cameras drew
    Nothing,     ///< keeps colour and depth
};

/// How a camera smooths the edges it draws into the screen.
enum class AntialiasingMode {
    None,         ///< hard edges: the cheapest
    Multisample,  ///< the screen is multisampled at the camera's quality
};

/// Samples per pixel of multisampling.
enum class AntialiasingQuality { Low = 2, Medium = 4, High = 8 };

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    /// The first enabled camera whose object is tagged "MainCamera", or null.
    static Camera* main();
    /// Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras() { return _enabled; }
    static int allCamerasCount() { return static_cast<int>(_enabled.size()); }

    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    /// Vertical field of view in degrees (perspective).
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    /// Half the view's height in world units (orthographic).
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float nearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float farClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }

    /// Viewport rectangle in normalized coordinates of the target (0..1, from the bottom-left).
    const Rect& rect() const { return _rect; }
    void SetRect(const Rect& rect) { _rect = rect; }
    /// The viewport in pixels of the target, clamped to it and rounded to whole pixels.
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    /// Width over height of the viewport.
    float aspect() const;
    /// Draw order: lower depth draws first.
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    /// Gamma-space colour for SolidColor.
    const glm::vec4& backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const glm::vec4& color) { _backgroundColor = color; }
    /// Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    /// Draws into this texture instead of the screen (null: the screen).
    const std::shared_ptr<RenderTexture>& targetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _targetTexture = std::move(texture); }
    /// Edge smoothing (multisampling at medium quality by default). The screen is multisampled while
    /// some camera that draws into it asks for it, at the highest quality asked; target textures
    /// keep their own sample settings.
    AntialiasingMode antialiasing() const { return _antialiasing; }
    void SetAntialiasing(AntialiasingMode mode) { _antialiasing = mode; }
    AntialiasingQuality antialiasingQuality() const { return _antialiasingQuality; }
    void SetAntialiasingQuality(AntialiasingQuality quality) { _antialiasingQuality = quality; }
    /// Samples per pixel the camera asks of the screen: 1 without anti-aliasing.
    int multisampleCount() const {
        return _antialiasing == AntialiasingMode::Multisample ? static_cast<int>(_antialiasingQuality) : 1;
    }

    /// Size in pixels of what the camera draws into: its target texture, else the screen.
    glm::ivec2 targetSize() const;

    /// World to the camera's space (x right, y up, z forward); scale of the object is ignored.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    /// Camera space to clip space (OpenGL depth range).
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    /// The ray from the near plane through a screen point (z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0.0f)); }
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const { return ViewportPointToRay(glm::vec3(viewport, 0.0f)); }

    /// Draws the camera now into its target, even when it is disabled (pictures made on demand).
    /// False when there is no GPU (no-render runs).
    bool Render();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();
    /// A viewport point (x, y in 0..1) at view depth z, in camera space.
    glm::vec3 ViewportToCameraSpace(const glm::vec3& viewport) const;

    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    float _depth = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    glm::vec4 _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t _cullingMask = 0xFFFFFFFFu;
    AntialiasingMode _antialiasing = AntialiasingMode::Multisample;
    AntialiasingQuality _antialiasingQuality = AntialiasingQuality::Medium;
    std::shared_ptr<RenderTexture> _targetTexture;
    bool _registered = false;
    static inline std::vector<Camera*> _enabled;
};

}  // namespace Kestrum::Engine
