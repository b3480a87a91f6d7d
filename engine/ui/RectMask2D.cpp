/*
 * Enters the mask in its object's rect transform on waking, and turns the padded rectangle into an
 * upright clip rectangle for the screen.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

void RectMask2D::Awake() { RectTransform::Of(gameObject()).AttachPart(*this); }

void RectMask2D::OnDestroy() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->DetachPart(*this);
}

Rect RectMask2D::ClipRect() const {
    auto& rt = RectTransform::Of(gameObject());
    Rect local = rt.rect();
    // The padding is taken off before the transform, so it scales and turns with the object.
    local = Rect::MinMaxRect(local.xMin() + padding.x, local.yMin() + padding.y, local.xMax() - padding.z,
                             local.yMax() - padding.w);
    const glm::mat4& m = transform().localToWorldMatrix();
    // All four corners are needed: under rotation any of them can be the outermost, and the result
    // is their bounding box.
    glm::vec2 a(m * glm::vec4(local.xMin(), local.yMin(), 0, 1)), b(m * glm::vec4(local.xMax(), local.yMax(), 0, 1));
    glm::vec2 c(m * glm::vec4(local.xMin(), local.yMax(), 0, 1)), d(m * glm::vec4(local.xMax(), local.yMin(), 0, 1));
    glm::vec2 lo = glm::min(glm::min(a, b), glm::min(c, d)), hi = glm::max(glm::max(a, b), glm::max(c, d));
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace Kestrum::Engine
