#pragma once
// Overrides the layout sizes of its object (values below 0 leave them to the object's other
// elements), or takes the object out of its parent's layout group.
// The UI lays out again only after a change it hears of (rects, the tree, texts, parts switched
// on or off): settings below changed after the object's first layout show with the next such
// change, or at once with Canvas::ForceUpdateCanvases().
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace Kestrum::Engine {

class LayoutElement : public Component, public ILayoutElement {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement& other) = default;

    bool ignoreLayout = false;
    float minWidthValue = -1.0f;
    float minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f;
    float preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f;
    float flexibleHeightValue = -1.0f;
    int priority = 1;

    float minWidth() const override { return ignoreLayout ? -1.0f : minWidthValue; }
    float preferredWidth() const override { return ignoreLayout ? -1.0f : preferredWidthValue; }
    float flexibleWidth() const override { return ignoreLayout ? -1.0f : flexibleWidthValue; }
    float minHeight() const override { return ignoreLayout ? -1.0f : minHeightValue; }
    float preferredHeight() const override { return ignoreLayout ? -1.0f : preferredHeightValue; }
    float flexibleHeight() const override { return ignoreLayout ? -1.0f : flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    void Awake() override;
    /// Switching a part on or off changes what the layout makes of the tree.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Kestrum::Engine
