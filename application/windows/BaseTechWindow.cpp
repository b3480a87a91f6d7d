/*
 * Moves a window between hidden, fading and visible states through its canvas group. Requests to
 * close go to the service, while ShowWindow and HideWindow do the actual change. The visible flag
 * and the shared list of visible windows change when a fade starts, so AnyVisible does not wait
 * for an animation. Init must come first, since the show and hide paths use the canvas group
 * unchecked.
 */
#include "application/windows/BaseTechWindow.h"

#include <algorithm>

#include "application/toolkit/UiTweens.h"
#include "application/windows/BackKey.h"
#include "application/windows/ITechWindowService.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Kestrum::Infrastructure::Windows {

const char* ToString(TechWindowType type) {
    switch (type) {
        case TechWindowType::None: return "None";
        case TechWindowType::NoInternet: return "NoInternet";
    }
    return "Unknown";
}

BaseTechWindow::BaseTechWindow(const BaseTechWindow& other) : Engine::Component(other), BaseTechWindowSettings(other) {}

void BaseTechWindow::VisitReferences(Engine::ReferenceVisitor& references) { references(closeButton); }

void BaseTechWindow::Init(ITechWindowService& service) {
    _service = &service;
    _canvasGroup = gameObject().GetComponent<Engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject().AddComponent<Engine::CanvasGroup>();
    SetHiddenState();
    // Virtual: an override has to call the base version to keep the close button wired.
    Subscribe();
}

void BaseTechWindow::Subscribe() {
    // An id of 0 means not subscribed, so a second call adds no second listener.
    if (!closeButton || _closeSubscription) return;
    _closeSubscription = closeButton->onClick.Subscribe([this] {
        if (_service) _service->Hide(WindowType, false);
    });
}

void BaseTechWindow::UnSubscribe() {
    if (_closeSubscription && closeButton) closeButton->onClick.Unsubscribe(_closeSubscription);
    _closeSubscription = 0;
}

void BaseTechWindow::ShowWindow(bool instant) {
    gameObject().SetActive(true);
    // The flag check keeps a window that is shown twice from being listed twice.
    if (!_visible) _visibleWindows.emplace_back(this);
    _visible = true;
    StopFade();
    if (instant) {
        SetVisibleState();
        return;
    }
    _canvasGroup->SetAlpha(0.0f);
    _canvasGroup->SetInteractable(false);
    // Blocks presses from the first frame of the fade, although the window's own controls react
    // only once it is fully visible.
    _canvasGroup->SetBlocksRaycasts(true);
    _currentTween =
        Toolkit::TweenFade(*_canvasGroup, 1.0f, FadeDuration).SetUpdate(true).SetLink(gameObject()).OnComplete([this] {
            _currentTween = Engine::Tween();
            SetVisibleState();
        });
}

void BaseTechWindow::HideWindow(bool instant) {
    if (instant) {
        StopFade();
        SetHiddenState();
        return;
    }
    // Cleared before the fade, so the back key is free for others at once; raycasts stay blocked
    // until the hidden state is reached.
    _visible = false;
    // Also drops references to windows that have been destroyed.
    std::erase_if(_visibleWindows, [this](const Engine::Ref<BaseTechWindow>& w) { return !w || w.Get() == this; });
    _canvasGroup->SetInteractable(false);
    StopFade();
    _currentTween =
        Toolkit::TweenFade(*_canvasGroup, 0.0f, FadeDuration).SetUpdate(true).SetLink(gameObject()).OnComplete([this] {
            _currentTween = Engine::Tween();
            SetHiddenState();
        });
}

void BaseTechWindow::SetVisibleState() {
    _canvasGroup->SetAlpha(1.0f);
    _canvasGroup->SetInteractable(true);
    _canvasGroup->SetBlocksRaycasts(true);
}

void BaseTechWindow::SetHiddenState() {
    _visible = false;
    std::erase_if(_visibleWindows, [this](const Engine::Ref<BaseTechWindow>& w) { return !w || w.Get() == this; });
    _canvasGroup->SetAlpha(0.0f);
    _canvasGroup->SetInteractable(false);
    _canvasGroup->SetBlocksRaycasts(false);
    // The object goes inactive last, after alpha and input are reset.
    gameObject().SetActive(false);
}

void BaseTechWindow::StopFade() {
    if (_currentTween) _currentTween.Kill();
    _currentTween = Engine::Tween();
}

bool BaseTechWindow::AnyVisible() {
    return std::any_of(_visibleWindows.begin(), _visibleWindows.end(),
                       [](const Engine::Ref<BaseTechWindow>& w) { return w && w->_visible; });
}

void BaseTechWindow::Update() {
    if (!_visible || !BackKey::IsPending()) return;
    // Taken before hiding, so no other handler reacts to the same press in this frame.
    BackKey::Take();
    if (_service) _service->Hide(WindowType, false);
}

// The list is static and outlives the window, so the entry is removed here along with the fade and
// the button listener.
void BaseTechWindow::OnDestroy() {
    StopFade();
    UnSubscribe();
    _visible = false;
    std::erase_if(_visibleWindows, [this](const Engine::Ref<BaseTechWindow>& w) { return !w || w.Get() == this; });
}

}  // namespace Kestrum::Infrastructure::Windows
