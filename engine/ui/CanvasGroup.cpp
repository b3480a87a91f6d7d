#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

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
    // Walk up to the first group that ignores its parents, then fold back down.
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = &transform; t; t = t->parent()) {
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            groups.push_back(g);
        }
        if (!groups.empty() && groups.back()->_ignoreParentGroups) break;
    }
    Inherited result;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) result = (*it)->Combine(result);
    return result;
}

}  // namespace Kestrum::Engine
