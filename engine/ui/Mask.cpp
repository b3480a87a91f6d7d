/*
 * Enters the mask in its object's rect transform on waking and clips to that rectangle's bounding
 * box.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

void Mask::Awake() { RectTransform::Of(gameObject()).AttachPart(*this); }

void Mask::OnDestroy() {
    // GetComponent rather than Of, which would add a rect transform during teardown.
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->DetachPart(*this);
}

Rect Mask::ClipRect() const { return RectTransform::Of(gameObject()).WorldRect(); }

}  // namespace Kestrum::Engine
