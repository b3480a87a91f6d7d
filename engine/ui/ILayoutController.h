#pragma once
// Something that sizes or places rect transforms during the layout pass: first every
// controller's horizontal step, top-down, then every vertical step (heights may depend on widths).
namespace Kestrum::Engine {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// Sizes its own object (a content size fitter): runs before those that place children.
    virtual bool controlsSelf() const { return false; }
};

}  // namespace Kestrum::Engine
