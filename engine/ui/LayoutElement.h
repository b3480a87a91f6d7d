#pragma once
// Overrides the layout sizes of its object (values below 0 leave them to the object's other
// elements), or takes the object out of its parent's layout group.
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
    void OnDestroy() override;
};

}  // namespace Kestrum::Engine
