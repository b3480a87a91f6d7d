#pragma once
// What a UI object asks of a layout: minimum, preferred and flexible sizes per axis. A negative
// value means "no opinion"; among the elements on one object the highest layoutPriority speaks.
namespace Kestrum::Engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

}  // namespace Kestrum::Engine
