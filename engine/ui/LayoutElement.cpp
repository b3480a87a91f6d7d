/*
 * Keeps the element attached to its object's rect transform from Awake to OnDestroy, and asks for
 * a new layout when it is switched on or off.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Engine {

void LayoutElement::Awake() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->AttachPart(*this);
}

void LayoutElement::OnEnable() { RectTransform::MarkLayoutDirty(); }

void LayoutElement::OnDisable() { RectTransform::MarkLayoutDirty(); }

void LayoutElement::OnDestroy() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->DetachPart(*this);
}

}  // namespace Kestrum::Engine
