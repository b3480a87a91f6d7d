#pragma once
// The table of pop-up window templates by type, set on the start component and handed to the
// window service. See BaseWindow.h for how a window type is added.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "application/windows/WindowType.h"

namespace Kestrum::Engine {
class Template;
}

namespace Kestrum::Infrastructure::Windows {

struct WindowReference {
    WindowType type = WindowType::NoInternet;
    /// The window's object template; its root carries a BaseWindow.
    std::shared_ptr<const Engine::Template> window;
};

class WindowReferences {
public:
    WindowReferences() = default;
    explicit WindowReferences(std::vector<WindowReference> references) : _references(std::move(references)) {}

    /// Lists a window (before the references are first used).
    void Add(WindowType type, std::shared_ptr<const Engine::Template> window);
    const std::vector<WindowReference>& References() const { return _references; }

    /// Builds the table from the list: a type listed twice is reported as an error and keeps its
    /// first template. Runs on first use; the window service runs it when it is made.
    void Load() const;
    /// The template of `type`, or null when none is listed.
    const Engine::Template* TryGetWindow(WindowType type) const;

private:
    std::vector<WindowReference> _references;
    mutable std::optional<std::map<WindowType, std::shared_ptr<const Engine::Template>>> _windowsByType;
};

}  // namespace Kestrum::Infrastructure::Windows
