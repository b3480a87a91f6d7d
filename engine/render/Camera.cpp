/*
 * Converts points between world, viewport and screen space and keeps the list of enabled cameras.
 * Screen conversions rest on pixelRect, and both the projection and its hand-written inverse,
 * ViewportToCameraSpace, take their shape from aspect, so a change to one must be matched in the
 * other. Matrices are computed afresh on every call, so setters have nothing to invalidate.
 * OnEnable enters the camera in the shared list; OnDisable or the destructor takes it out.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

// Leaves _registered false: a copy is not in _enabled yet, and with the flag set its OnEnable
// would return early and never add it. The target texture is shared with the original. A new field
// has to be added here by hand.
Camera::Camera(const Camera& other)
    : Component(other),
      _orthographic(other._orthographic),
      _fieldOfView(other._fieldOfView),
      _orthographicSize(other._orthographicSize),
      _near(other._near),
      _far(other._far),
      _rect(other._rect),
      _depth(other._depth),
      _clearFlags(other._clearFlags),
      _backgroundColor(other._backgroundColor),
      _cullingMask(other._cullingMask),
      _antialiasing(other._antialiasing),
      _antialiasingQuality(other._antialiasingQuality),
      _targetTexture(other._targetTexture) {}

// The list holds plain pointers, so a camera destroyed while enabled must leave it here.
Camera::~Camera() { Unregister(); }

Camera* Camera::main() {
    for (Camera* c : _enabled)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

// Keeps the projection finite: 0 degrees would divide by a zero tangent, and 180 has no finite
// one.
void Camera::SetFieldOfView(float degrees) { _fieldOfView = std::clamp(degrees, 0.01f, 179.0f); }

glm::ivec2 Camera::targetSize() const {
    if (_targetTexture) return {_targetTexture->width(), _targetTexture->height()};
    return {Screen::width(), Screen::height()};
}

// Rounds the edges, not the width, so viewports that share an edge meet without gap or overlap:
// halves of a 1001 pixel target become 0 to 501 and 501 to 1001.
Rect Camera::pixelRect() const {
    const glm::vec2 size(targetSize());
    const float x0 = std::round(std::clamp(_rect.x, 0.0f, 1.0f) * size.x);
    const float x1 = std::round(std::clamp(_rect.x + _rect.width, 0.0f, 1.0f) * size.x);
    const float y0 = std::round(std::clamp(_rect.y, 0.0f, 1.0f) * size.y);
    const float y1 = std::round(std::clamp(_rect.y + _rect.height, 0.0f, 1.0f) * size.y);
    return Rect(x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty viewport falls back to the target's shape, and an empty target to 1, so the
    // projection never divides by zero here.
    if (r.width > 0.0f && r.height > 0.0f) return r.width / r.height;
    const glm::vec2 size(targetSize());
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // A rigid inverse: transposed rotation, rotated and negated position.
    const Transform& t = transform();
    const glm::mat3 r = glm::transpose(glm::mat3_cast(t.rotation()));
    glm::mat4 m(r);
    m[3] = glm::vec4(-(r * t.position()), 1.0f);
    return m;
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (_orthographic)
        return glm::orthoLH_NO(-_orthographicSize * a, _orthographicSize * a, -_orthographicSize, _orthographicSize,
                               _near, _far);
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), a, _near, _far);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective w is the view depth, so a point level with the camera would divide by zero;
    // this gives it a huge coordinate instead.
    if (std::fabs(clip.w) < 1e-12f) clip.w = 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Returns the distance in front of the camera, not the clip depth, so the result can go
    // straight back into ViewportToWorldPoint.
    return glm::vec3(ndc * 0.5f + 0.5f, view.z);
}

glm::vec3 Camera::ViewportToCameraSpace(const glm::vec3& viewport) const {
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    const float a = aspect();
    if (_orthographic) return {ndc.x * _orthographicSize * a, ndc.y * _orthographicSize, viewport.z};
    // At 60 degrees the tangent is 0.577, so viewport y = 1 at depth 10 lies 5.77 units above the
    // axis.
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    return {ndc.x * tanHalf * a * viewport.z, ndc.y * tanHalf * viewport.z, viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(ViewportToCameraSpace(viewport), 1.0f));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const Rect r = pixelRect();
    return {r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const glm::vec3 origin = ViewportToWorldPoint(glm::vec3(viewport.x, viewport.y, _near));
    if (_orthographic) return Ray(origin, transform().forward());
    // Perspective rays fan out from the camera's position, so the direction is the offset to the
    // near-plane point and needs a near distance other than zero.
    return Ray(origin, origin - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

bool Camera::Render() {
    RenderSystem* system = RenderSystem::Instance();
    if (!system) return false;
    system->RenderCamera(*this);
    return true;
}

void Camera::OnEnable() {
    // A second call must not add the camera twice.
    if (_registered) return;
    _enabled.push_back(this);
    _registered = true;
}

void Camera::OnDisable() { Unregister(); }

void Camera::Unregister() {
    if (!_registered) return;
    std::erase(_enabled, this);
    _registered = false;
}

}  // namespace Kestrum::Engine
