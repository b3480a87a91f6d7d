#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

void CanvasGroup::Awake() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->AttachPart(*this);
}

void CanvasGroup::OnDestroy() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->DetachPart(*this);
}

void CanvasGroup::SetAlpha(float value) { _alpha = std::clamp(value, 0.0f, 1.0f); }

CanvasGroup::Inherited CanvasGroup::Combine(const Inherited& fromAbove) const {
    Inherited base = _ignoreParentGroups ? Inherited{} : fromAbove;
    return {base.alpha * _alpha, base.interactable && _interactable, base.blocksRaycasts && _blocksRaycasts};
}

CanvasGroup::Inherited CanvasGroup::Resolve(const Transform& transform) {
    // The groups above apply first, then this object's from its last component to its first; a
    // group that ignores its parents drops what came before it, so nothing above it is looked at.
    const auto& components = transform.gameObject().components();
    bool cutOff = false;
    for (auto& c : components)
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && g->_ignoreParentGroups)
            cutOff = true;
    Inherited result = !cutOff && transform.parent() ? Resolve(*transform.parent()) : Inherited{};
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* g = dynamic_cast<const CanvasGroup*>(it->get()); g && g->enabled()) result = g->Combine(result);
    return result;
}

}  // namespace Kestrum::Engine
