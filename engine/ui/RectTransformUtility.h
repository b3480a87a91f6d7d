#pragma once
// Screen points against rect transforms of overlay canvases (world space = screen pixels).
#include <glm/glm.hpp>

namespace Kestrum::Engine {

class RectTransform;

class RectTransformUtility {
public:
    /// The point of the rectangle's plane under `screenPoint`, in the rect's own space; false
    /// when the plane is seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& local);
    /// The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec3& world);
    /// True when `screenPoint` lies inside the rectangle (minimum edges inclusive).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);
};

}  // namespace Kestrum::Engine
