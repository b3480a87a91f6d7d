/*
 * Turns a window type into a live window: it looks up the template, finds the window layer, copies
 * the template into it and passes the close callback to the copy. When a step fails the caller
 * gets null, and the callback is dropped without being called.
 */
#include "application/windows/WindowService.h"

#include "application/windows/BaseWindow.h"
#include "application/windows/ILayerLocator.h"
#include "application/windows/WindowReferences.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace Kestrum::Infrastructure::Windows {

WindowService::WindowService(ILayerLocator& layerLocator, std::shared_ptr<const WindowReferences> windowReferences)
    : _layerLocator(layerLocator),
      _windowReferences(windowReferences ? std::move(windowReferences) : std::make_shared<const WindowReferences>()) {
    // A null argument has become an empty table by now, so neither this call nor ShowWindow needs
    // a null check.
    _windowReferences->Load();
}

BaseWindow* WindowService::ShowWindow(WindowType windowType, std::function<void()> closeCallback) {
    const Engine::Template* source = _windowReferences->TryGetWindow(windowType);
    if (!source) return nullptr;
    const auto& layers = _layerLocator.Layers();
    auto layer = layers.find(LayerType::Window);
    if (layer == layers.end() || !layer->second) return nullptr;

    Engine::GameObject* copy = Engine::Instantiate(*source, layer->second);
    BaseWindow* window = copy ? copy->GetComponent<BaseWindow>() : nullptr;
    if (!window) {
        Engine::Log::Error("[WindowService] The template of window {0} has no BaseWindow at its root",
                           ToString(windowType));
        // The copy was already made under the window layer, so it must not stay there when the
        // call fails.
        if (copy) Engine::Destroy(copy);
        return nullptr;
    }
    window->Show(std::move(closeCallback));
    return window;
}

}  // namespace Kestrum::Infrastructure::Windows
