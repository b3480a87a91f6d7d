/*
 * Finds where a screen point meets a rectangle's plane, then takes that point into the rectangle's
 * own space and tests it there. Each method builds on the one before, so rotated and scaled
 * rectangles need no special case.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              glm::vec3& world) {
    // The screen looks along +z at overlay canvases; meet the rectangle's plane on that line.
    const Transform& t = rect.transform();
    glm::vec3 normal = t.rotation() * glm::vec3(0, 0, 1);
    glm::vec3 origin(screenPoint, 0.0f);
    glm::vec3 direction(0, 0, 1);
    float facing = glm::dot(normal, direction);
    // A plane parallel to the line of sight has no single meeting point, and the division below
    // would blow up; `world` is left unset.
    if (std::abs(facing) < 1e-6f) return false;
    // Solves (origin + direction × distance − position) · normal = 0 for the distance.
    float distance = glm::dot(t.position() - origin, normal) / facing;
    world = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
    local = glm::vec2(rect.transform().InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
    glm::vec2 local;
    // The order matters: `local` has a value only when the conversion succeeded.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

}  // namespace Kestrum::Engine
