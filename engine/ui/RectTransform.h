#pragma once
// The rectangle of a UI object, placed in its parent's rectangle by anchors and a pivot, with
// the rules of classic component engines:
//   size              = parent size × (anchorMax − anchorMin) + sizeDelta
//   pivot position    = anchor reference + anchoredPosition, where the anchor reference is the
//                       point between the anchor corners taken at the pivot:
//                       parent min + parent size × (anchorMin + (anchorMax − anchorMin) × pivot)
//   rect              = (−pivot × size, size) around the pivot, in the object's own space
// The rect transform drives the object's ordinary Transform: the pivot position is its local
// position (x, y), so UI objects rotate, scale and tween like any other object, and moving the
// Transform moves the anchored position. When the parent's rectangle changes, the anchored
// position and sizeDelta stay and the local position follows.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class Mask;
class RectMask2D;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    /// A new object with a rect transform under `parent` (or at the scene root).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    /// Of `object`, adding one when it has none.
    static RectTransform& Of(GameObject& object);

    glm::vec2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    /// Both anchors at once.
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return _pivot; }
    void SetPivot(glm::vec2 value);
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 value);
    /// Lower-left corner relative to the lower-left anchor.
    glm::vec2 offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
    void SetOffsetMin(glm::vec2 value);
    /// Upper-right corner relative to the upper-right anchor.
    glm::vec2 offsetMax() const { return anchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }
    void SetOffsetMax(glm::vec2 value);

    /// In the object's own space: x, y = −pivot × size.
    Rect rect() const;
    /// Bottom-left, top-left, top-right, bottom-right, in the object's own space.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    /// The same corners in world space (screen pixels for overlay canvases).
    std::array<glm::vec3, 4> GetWorldCorners() const;
    /// The world corners' bounding box in the xy plane.
    Rect WorldRect() const;

    /// Keeps the anchors and makes the rectangle `size` long on the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one edge of the parent, `inset` in from it, `size` long across it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// The rect transform of the parent object, or null.
    RectTransform* parentRectTransform() const;
    /// The parent's rect (a zero rect at the origin without one).
    Rect parentRect() const;

    /// Follows a change of the parent's rectangle, down the tree as far as it reaches (the UI calls
    /// it for every object before layout, raycasts and drawing).
    void Refresh();

    /// The UI components on this object, so that the UI's walks over the tree every frame need
    /// no searches by type. Each UI component enters itself when it wakes and leaves when destroyed.
    struct UiParts {
        Ref<Graphic> graphic;
        Ref<Canvas> canvas;
        Ref<Mask> mask;
        Ref<RectMask2D> rectMask;
        Ref<LayoutElement> layoutElement;
        std::vector<Ref<CanvasGroup>> groups;
        std::vector<std::pair<Ref<Component>, ILayoutController*>> controllers;
        std::vector<std::pair<Ref<Component>, ILayoutElement*>> elements;
    };
    const UiParts& parts() const { return _parts; }
    void AttachPart(Component& component);
    void DetachPart(const Component& component);

    /// Bumped by anything that can change what the UI's layout makes of the tree: any rect, a UI
    /// object or part switched on or off, added or removed, a layout size (a text's, an image's
    /// sprite). With HierarchyChanges::version it tells the UI when it must lay out again.
    static std::uint64_t layoutVersion() { return _layoutVersion; }
    static void MarkLayoutDirty() { ++_layoutVersion; }

    void Awake() override;
    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }
    void OnDestroy() override;

private:
    /// Any change of anchors, pivot or size anywhere: cached rects are recomputed.
    static void RectsChanged() {
        ++_rectGeneration;
        MarkLayoutDirty();
    }
    static inline std::uint64_t _rectGeneration = 1;
    static inline std::uint64_t _layoutVersion = 1;

    glm::vec2 AnchorReference(const Rect& parent) const;
    void Place(glm::vec2 anchoredPosition);
    void RefreshChildren();

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
    /// The anchor reference the local position was last placed against.
    glm::vec2 _appliedReference{0.0f};
    Rect _appliedParentRect;
    bool _placed = false;
    UiParts _parts;
    mutable Rect _cachedRect;
    mutable std::uint64_t _cachedGeneration = 0;
    mutable std::uint64_t _cachedVersion = 0;
    mutable const Transform* _parentSeen = nullptr;
    mutable Ref<RectTransform> _parentRectTransform;
};

}  // namespace Kestrum::Engine
