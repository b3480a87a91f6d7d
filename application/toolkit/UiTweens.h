#pragma once
// Tween shortcuts for UI and camera properties. Each tween targets the component it animates
// (Tween::KillTweensOf(&component) stops it) and stops, without touching it, once it is destroyed.
#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/tween/Tween.h"

namespace Kestrum::Engine {
class Camera;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace Kestrum::Engine

namespace Kestrum::Toolkit {

/// The group's alpha.
Engine::Tween TweenFade(Engine::CanvasGroup& group, float end, float duration);
/// The alpha of the graphic's colour.
Engine::Tween TweenFade(Engine::Graphic& graphic, float end, float duration);
Engine::Tween TweenColor(Engine::Graphic& graphic, const glm::vec4& end, float duration);
/// The image's fill amount.
Engine::Tween TweenFillAmount(Engine::Image& image, float end, float duration);
Engine::Tween TweenAnchorPos(Engine::RectTransform& rect, const glm::vec2& end, float duration);
/// The camera's viewport rectangle, as (x, y, width, height).
Engine::Tween TweenRect(Engine::Camera& camera, const Engine::Rect& end, float duration);
Engine::Tween TweenFieldOfView(Engine::Camera& camera, float end, float duration);

}  // namespace Kestrum::Toolkit
