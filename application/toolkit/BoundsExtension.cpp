/*
 * Merges boxes and lists their corners by working on minimum and maximum points, component by
 * component.
 */
#include "application/toolkit/BoundsExtension.h"

namespace Kestrum::Toolkit {

Engine::Bounds& BoundsExtension::GrowBounds(Engine::Bounds& a, const Engine::Bounds& b) {
    a.SetMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
    return a;
}

std::array<glm::vec3, 8> BoundsExtension::GetCorners(const Engine::Bounds& bounds) {
    const glm::vec3 lo = bounds.min(), hi = bounds.max();
    std::array<glm::vec3, 8> corners;
    // Bits 0, 1 and 2 of the index choose the maximum of x, y and z: index 5 is binary 101, giving
    // (hi.x, lo.y, hi.z).
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    return corners;
}

}  // namespace Kestrum::Toolkit
