#pragma once
// A technical window (the notice that the internet is missing): made once inside the technical
// canvas, hidden until the technical window service shows it; it fades in and out over 0.35 s of
// real time, so a paused game still sees it move. Its close button, and the back key while it
// is visible, hide it.
#include <vector>

#include "application/windows/TechWindowType.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Kestrum::Engine {
class Button;
class CanvasGroup;
}  // namespace Kestrum::Engine

namespace Kestrum::Infrastructure::Windows {

class ITechWindowService;

/// Settings of BaseTechWindow: what a copy made by Instantiate keeps.
struct BaseTechWindowSettings {
    TechWindowType WindowType = TechWindowType::None;
    Engine::Ref<Engine::Button> closeButton;
};

class BaseTechWindow : public Engine::Component, public BaseTechWindowSettings {
public:
    static constexpr float FadeDuration = 0.35f;

    BaseTechWindow() = default;
    BaseTechWindow(const BaseTechWindow& other);

    /// Takes the canvas group, puts the window in the hidden state and subscribes the close
    /// button to hide it through `service`.
    void Init(ITechWindowService& service);
    /// Activates the object; at once, or fading alpha in from 0 (a running fade is stopped).
    void ShowWindow(bool instant);
    /// At once, or fading alpha out from where it is; the hidden state when done.
    void HideWindow(bool instant);

    /// Shown and not fading out.
    bool isVisible() const { return _visible; }
    Engine::CanvasGroup* canvasGroup() const { return _canvasGroup; }
    /// The running fade, if any.
    const Engine::Tween& currentTween() const { return _currentTween; }
    /// Some technical window is visible (it takes the back key before pop-up windows).
    static bool AnyVisible();

    void Update() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;

protected:
    /// Listeners of the window's own controls; the base wires the close button.
    virtual void Subscribe();
    virtual void UnSubscribe();

private:
    void SetVisibleState();
    void SetHiddenState();
    void StopFade();

    ITechWindowService* _service = nullptr;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Tween _currentTween;
    Engine::SubscriptionId _closeSubscription = 0;
    bool _visible = false;
    static inline std::vector<Engine::Ref<BaseTechWindow>> _visibleWindows;
};

/// The full-screen notice that the internet connection is missing.
class NoInternetTechWindow final : public BaseTechWindow {
public:
    NoInternetTechWindow() { WindowType = TechWindowType::NoInternet; }
    NoInternetTechWindow(const NoInternetTechWindow& other) = default;
};

}  // namespace Kestrum::Infrastructure::Windows
