#pragma once
// Opens pop-up windows by type: copies the type's template into the scene's window layer and
// shows it. Windows are made per opening and never reused. See BaseWindow.h for adding a type.
#include <functional>
#include <memory>

#include "application/windows/WindowType.h"

namespace Kestrum::Infrastructure::Windows {

class BaseWindow;
class ILayerLocator;
class WindowReferences;

class WindowService {
public:
    /// The locator is borrowed for the run, the references kept (the start component that holds
    /// them goes with the start scene); they load, and report duplicates, now.
    WindowService(ILayerLocator& layerLocator, std::shared_ptr<const WindowReferences> windowReferences);

    /// The shown window, or null (quietly) when the type has no template or the scene has no
    /// window layer. `closeCallback` runs once, when the window closes.
    BaseWindow* ShowWindow(WindowType windowType, std::function<void()> closeCallback = nullptr);

private:
    ILayerLocator& _layerLocator;
    std::shared_ptr<const WindowReferences> _windowReferences;
};

}  // namespace Kestrum::Infrastructure::Windows
