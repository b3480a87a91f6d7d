#pragma once
// A pop-up window: the component at the root of every window template, opened by type through
// WindowService::ShowWindow and closed by itself (its buttons, or the back key / Escape while it
// is the top window). A copy is made per opening and destroyed when closed; several can be open
// at once, stacked in the window layer in opening order.
//
// Adding a window type (lobby, shop, rank, marathon, event, ads windows):
//  1. Give it a value in WindowType (WindowType.h) if it has none.
//  2. Derive a component from BaseWindow (or use SimpleWindow) in your area's folder, overriding
//     OnShow and OnHide; subscribe its buttons in OnShow and call Close() from them. Components
//     with Refs to objects of the template list them in VisitReferences (after
//     BaseWindow::VisitReferences), so each opened copy points at its own objects.
//  3. Write the template as a scene builder: a function that fills the template's root object.
//     BuildWindowFrame (WindowFrame.h) gives the studio's look: a dimmed backdrop that blocks the
//     screen behind, a card that pops, the fading group; attach your component with AttachFrame:
//        auto settings = std::make_shared<const Engine::Template>("SettingsWindow", [](Engine::GameObject& root) {
//            WindowFrame frame = BuildWindowFrame(root, {900.0f, 1100.0f});
//            auto* window = root.AddComponent<SettingsWindow>();
//            window->AttachFrame(frame);
//            ... labels and buttons under frame.card ...
//        });
//  4. List it in the window references of the start scene (the composition root in app/, where
//     the start scene's WindowReferences are filled): references.Add(WindowType::Settings, settings).
//     A type listed twice is an error reported when the references load.
//  5. Open it: ServicesProvider::GetService<WindowService>()->ShowWindow(WindowType::Settings, onClosed).
//     It answers null when the type has no template or the scene has no window layer
//     (LayerContainer::CreateLayerCanvas(LayerType::Window, ...) in the scene builder makes one).
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Kestrum::Engine

namespace Kestrum::Infrastructure::Windows {

struct WindowFrame;

/// Settings of BaseWindow: what a copy made by Instantiate keeps.
struct BaseWindowSettings {
    /// Fades the whole window (backdrop and card); without one the window shows and goes at once.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    /// The part that pops (the card); without one only the fade plays.
    Engine::Ref<Engine::RectTransform> card;
};

class BaseWindow : public Engine::Component, public BaseWindowSettings {
public:
    /// The pop: the group fades in while the card grows from this scale, in real time.
    static constexpr float PopDuration = 0.3f;
    static constexpr float PopStartScale = 0.8f;
    /// Closing fades the window out and shrinks the card a little before the object goes.
    static constexpr float CloseDuration = 0.18f;
    static constexpr float CloseEndScale = 0.9f;

    BaseWindow() = default;
    BaseWindow(const BaseWindow& other);

    /// Takes the group and card of a frame built by BuildWindowFrame.
    void AttachFrame(const WindowFrame& frame);

    /// Remembers the callback, tells the banner a window opened, activates the object, calls OnShow
    /// and plays the pop.
    void Show(std::function<void()> closeCallback);
    /// Calls OnHide, then the close callback, tells the banner the window closed and destroys the
    /// object after the closing fade. A second call does nothing.
    void Close();
    /// Close has been called (the window may still be fading out).
    bool isClosing() const { return _closing; }

    /// The windows shown and not yet closed, in opening order (the last one is on top).
    static std::vector<BaseWindow*> OpenWindows();
    /// The window on top, or null.
    static BaseWindow* TopWindow();

    void Update() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;

protected:
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    /// Whether the back key or Escape closes it while it is on top (true unless a window says no).
    virtual bool ClosesOnBack() const { return true; }

private:
    void PlayPop();
    void PlayCloseAndDestroy();
    void LeaveStack();

    std::function<void()> _closeCallback;
    bool _shown = false;
    bool _closing = false;
    static inline std::vector<Engine::Ref<BaseWindow>> _openWindows;
};

/// A window whose own parts do everything (buttons wired in its template).
class SimpleWindow : public BaseWindow {
public:
    SimpleWindow() = default;
    SimpleWindow(const SimpleWindow& other) = default;

protected:
    void OnShow() override {}
    void OnHide() override {}
};

}  // namespace Kestrum::Infrastructure::Windows
