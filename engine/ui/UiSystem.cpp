#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

namespace Kestrum::Engine {

UiSystem::UiSystem(FramePhases& phases, GraphicsDevice* graphics)
    : _phases(phases), _graphics(graphics), _events(std::make_unique<EventSystem>(*this)) {
    _current = this;
    phases.InputPhase.Subscribe(this, [this] {
        UpdateLayout();
        _events->Process(CollectGraphics());
    });
    phases.OverlayRenderPhase.Subscribe(this, [this] {
        GraphicsDevice* device = _graphics;
        if (!device) return;
        if (!_renderer) _renderer = std::make_unique<UiRenderer>();
        UpdateLayout();
        _renderer->Draw(CollectGraphics(), Screen::width(), Screen::height(), device->DefaultFramebuffer(),
                        Screen::offsetX());
    });
    // Without drawing, layout still follows the frame, so positions read after a frame are right.
    phases.EndOfFramePhase.Subscribe(this, [this] {
        if (!_phases.frameDrawn()) UpdateLayout();
    });
}

UiSystem::~UiSystem() {
    if (_current == this) _current = nullptr;
    _phases.InputPhase.Unsubscribe(this);
    _phases.OverlayRenderPhase.Unsubscribe(this);
    _phases.EndOfFramePhase.Unsubscribe(this);
    _drawList.clear();
    _defaultFont.reset();  // its atlas goes while the renderer's GL context is still there
    _renderer.reset();
}

void UiSystem::AddCanvas(Canvas& canvas) {
    for (auto& c : _canvases)
        if (c.Get() == &canvas) return;
    _canvases.emplace_back(&canvas);
    RectTransform::MarkLayoutDirty();
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
    RectTransform::MarkLayoutDirty();
}

const std::shared_ptr<Font>& UiSystem::defaultFont() {
    if (!_defaultFont && !_fontTried) {
        _fontTried = true;
        _defaultFont = Font::Load("Fonts/DejaVuSans");
        if (!_defaultFont) Log::Error("[UiSystem] The built-in font is missing: texts stay empty");
    }
    return _defaultFont;
}

int UiSystem::drawCalls() const { return _renderer ? _renderer->drawCalls() : 0; }

const std::vector<Canvas*>& UiSystem::SortingRoots() {
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    // By sorting order, canvases of the same order in the order they came: each goes in after
    // the ones of its order already there (a stable sort that needs no buffer of its own).
    std::vector<Canvas*>& roots = _sortingRoots;
    roots.clear();
    for (auto& c : _canvases) {
        if (!c->isActiveAndEnabled() || !c->isSortingRoot()) continue;
        auto at = std::upper_bound(roots.begin(), roots.end(), c->sortingOrder(),
                                   [](int order, const Canvas* root) { return order < root->sortingOrder(); });
        roots.insert(at, c.Get());
    }
    return roots;
}

void UiSystem::Layout(Transform& node, int axis) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        rt->Refresh();
        // By index, with the entry read before the call: a controller may add components, which
        // may grow the list under the loop.
        const auto& controllers = rt->parts().controllers;
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t k = 0; k < controllers.size(); ++k) {
                Component* c = controllers[k].first.Get();
                ILayoutController* controller = controllers[k].second;
                if (!c || !c->isActiveAndEnabled() || controller->controlsSelf() != (pass == 0)) continue;
                if (axis == 0)
                    controller->SetLayoutHorizontal();
                else
                    controller->SetLayoutVertical();
            }
        }
    }
    for (std::size_t i = 0; i < node.children().size(); ++i) Layout(*node.children()[i], axis);
}

std::uint64_t UiSystem::LayoutStamp() { return RectTransform::layoutVersion() + HierarchyChanges::version(); }

void UiSystem::UpdateLayout() {
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    // The canvases follow the screen every time; a change there marks the layout dirty.
    for (auto& ref : _canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            scaler->Apply();
        canvas->UpdateRootRect();
    }
    const std::uint64_t before = LayoutStamp();
    if (before == _laidOutStamp) return;  // nothing that a layout reads has changed
    for (auto& ref : _canvases) {
        Canvas* canvas = ref.Get();
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        Layout(canvas->transform(), 0);
        Layout(canvas->transform(), 1);
    }
    // A pass that moved or resized something is followed by one more at the next call (sizes
    // that depend on each other settle over passes); only a pass that changes nothing settles.
    _laidOutStamp = LayoutStamp() == before ? before : 0;
}

void UiSystem::Visit(Transform& node, VisitState state, Canvas& sortingRoot, bool isRoot) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) {  // not a UI object: only its groups count, for what is below it
        for (auto& component : object.components())
            if (auto* group = dynamic_cast<CanvasGroup*>(component.get()); group && group->enabled())
                state.group = group->Combine(state.group);
        for (std::size_t i = 0; i < node.children().size(); ++i) Visit(*node.children()[i], state, sortingRoot, false);
        return;
    }
    const RectTransform::UiParts& parts = rt->parts();
    if (!isRoot)
        if (Canvas* nested = parts.canvas.Get(); nested && nested->enabled() && nested->overrideSorting()) return;
    for (auto& group : parts.groups)
        if (group && group->enabled()) state.group = group->Combine(state.group);

    Mask* mask = parts.mask.Get();
    if (mask && !mask->enabled()) mask = nullptr;
    RectMask2D* rectMask = parts.rectMask.Get();
    if (rectMask && !rectMask->enabled()) rectMask = nullptr;

    if (Graphic* graphic = parts.graphic.Get(); graphic && graphic->isActiveAndEnabled()) {
        UiDrawItem item;
        item.graphic = Ref<Graphic>(graphic);
        item.canvas = Ref<Canvas>(&sortingRoot);
        item.alpha = state.group.alpha;
        item.visible = !(mask && !mask->showMaskGraphic());
        item.blocksRaycasts = state.group.blocksRaycasts;
        item.clipped = state.clipped;
        item.clip = state.clip;
        _drawList.push_back(item);
    }
    auto clipTo = [&](const Rect& r) {
        state.clip = state.clipped ? Rect::Intersect(state.clip, r) : r;
        state.clipped = true;
    };
    if (mask) clipTo(mask->ClipRect());
    if (rectMask) clipTo(rectMask->ClipRect());
    for (std::size_t i = 0; i < node.children().size(); ++i) Visit(*node.children()[i], state, sortingRoot, false);
}

const std::vector<UiDrawItem>& UiSystem::CollectGraphics() {
    _drawList.clear();
    for (Canvas* root : SortingRoots()) {
        VisitState state;
        if (!root->isRootCanvas() && root->transform().parent())
            state.group = CanvasGroup::Resolve(*root->transform().parent());
        Visit(root->transform(), state, *root, true);
    }
    return _drawList;
}

}  // namespace Kestrum::Engine
