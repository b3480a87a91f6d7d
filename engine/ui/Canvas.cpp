/*
 * Registers a canvas with the UI system while it is enabled and fits a root canvas to the screen.
 * Whether a canvas is a root is not stored but found on each call by walking up the parent rect
 * transforms and the parts attached to them, so moving it in the tree needs no update here.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Kestrum::Engine {

Canvas::Canvas(const Canvas& o)
    : Component(o),
      _sortingOrder(o._sortingOrder),
      _overrideSorting(o._overrideSorting),
      _scaleFactor(o._scaleFactor),
      _referencePixelsPerUnit(o._referencePixelsPerUnit) {}

void Canvas::Awake() { RectTransform::Of(gameObject()).AttachPart(*this); }

void Canvas::OnDestroy() {
    // Looked up and tested, as the rect transform may be missing by now.
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->DetachPart(*this);
}

void Canvas::OnEnable() {
    if (auto* ui = UiSystem::Current()) ui->AddCanvas(*this);
    if (isRootCanvas()) UpdateRootRect();
}

void Canvas::OnDisable() {
    if (auto* ui = UiSystem::Current()) ui->RemoveCanvas(*this);
}

void Canvas::SetReferencePixelsPerUnit(float value) {
    if (value == _referencePixelsPerUnit) return;
    _referencePixelsPerUnit = value;
    RectTransform::MarkLayoutDirty();
}

void Canvas::SetScaleFactor(float value) {
    // The factor divides the screen size in UpdateRootRect, so zero, negative and NaN values
    // become 1e-4.
    _scaleFactor = value > 1e-4f ? value : 1e-4f;
    if (isRootCanvas()) UpdateRootRect();
}

// A canvas above counts here even when it is disabled, unlike in rootCanvas.
bool Canvas::isRootCanvas() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    for (RectTransform* p = rt ? rt->parentRectTransform() : nullptr; p; p = p->parentRectTransform())
        if (p->parts().canvas) return false;
    return true;
}

// Walks to the top without stopping, so the outermost enabled canvas wins; with none above, it is
// this one.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    auto* rt = gameObject().GetComponent<RectTransform>();
    for (RectTransform* p = rt ? rt->parentRectTransform() : nullptr; p; p = p->parentRectTransform())
        if (Canvas* c = p->parts().canvas.Get(); c && c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

Rect Canvas::pixelRect() const {
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// On a 1920x1080 screen with a factor of 2 the size is 960x540 UI units, and the scale brings it
// back to the full screen. The position is that of the centre pivot in the unscaled parent space,
// (960, 540), so it is not divided.
void Canvas::UpdateRootRect() {
    auto& rt = RectTransform::Of(gameObject());
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    rt.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rt.SetPivot(glm::vec2(0.5f));
    rt.SetSizeDelta(screen / _scaleFactor);
    rt.SetAnchoredPosition(screen * 0.5f);
    const glm::vec3 scale(_scaleFactor, _scaleFactor, 1.0f);
    // Runs every frame, so scale and rotation are written only when they differ.
    if (transform().localScale() != scale) transform().SetLocalScale(scale);
    if (transform().localRotation() != glm::quat(1, 0, 0, 0)) transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void Canvas::ForceUpdateCanvases() {
    // Also after changes the layout is not told of (the public settings of groups and elements).
    RectTransform::MarkLayoutDirty();
    if (auto* ui = UiSystem::Current()) ui->UpdateLayout();
}

}  // namespace Kestrum::Engine
