/*
 * Takes a pop-up from Show to its destruction and keeps the open-window stack, one static list
 * shared by the instances. Show puts the window on the stack and plays the pop; Close takes it
 * off, runs OnHide and the callback, and leaves the destruction to the end of the fade. OnDestroy
 * does the bookkeeping for a shown window that goes without Close. Through _shown and _closing the
 * banner's hide is popped at most once per window.
 */
#include "application/windows/BaseWindow.h"

#include <algorithm>

#include "application/links/AdvertisingLinks.h"
#include "application/links/Links.h"
#include "application/toolkit/UiTweens.h"
#include "application/windows/BackKey.h"
#include "application/windows/BaseTechWindow.h"
#include "application/windows/WindowFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Infrastructure::Windows {

// Copies the settings only: the callback, _shown and _closing start at their defaults, so a copy
// does not count as open.
BaseWindow::BaseWindow(const BaseWindow& other) : Engine::Component(other), BaseWindowSettings(other) {}

void BaseWindow::AttachFrame(const WindowFrame& frame) {
    canvasGroup = frame.canvasGroup;
    card = frame.card;
}

void BaseWindow::VisitReferences(Engine::ReferenceVisitor& references) { references(canvasGroup, card); }

void BaseWindow::Show(std::function<void()> closeCallback) {
    _closeCallback = std::move(closeCallback);
    if (auto* banner = Links::FindLink<Links::IOverlayBannerLink>()) banner->PushOverlayHide();
    _shown = true;
    _openWindows.emplace_back(this);
    gameObject().SetActive(true);
    OnShow();
    PlayPop();
}

void BaseWindow::Close() {
    if (_closing) return;
    // Set before OnHide and the callback, so a Close called from either returns at the check
    // above.
    _closing = true;
    // Off the stack before any outside code runs: a callback that asks for the top window no
    // longer finds this one.
    LeaveStack();
    OnHide();
    if (auto callback = std::move(_closeCallback)) callback();
    // A window closed without having been shown pushed no hide, so it pops none.
    if (_shown)
        if (auto* banner = Links::FindLink<Links::IOverlayBannerLink>()) banner->PopOverlayHide();
    PlayCloseAndDestroy();
}

void BaseWindow::PlayPop() {
    if (Engine::CanvasGroup* group = canvasGroup) {
        Engine::Tween::KillTweensOf(group);
        group->SetAlpha(0.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        Toolkit::TweenFade(*group, 1.0f, PopDuration)
            .SetEase(Engine::Ease::OutQuad)
            .SetUpdate(true)
            .SetLink(gameObject());
    }
    if (Engine::RectTransform* rect = card) {
        Engine::Transform& t = rect->transform();
        Engine::Tween::KillTweensOf(&t);
        t.SetLocalScale(glm::vec3(PopStartScale));
        Engine::TweenScale(t, 1.0f, PopDuration).SetEase(Engine::Ease::OutBack).SetUpdate(true).SetLink(gameObject());
    }
}

void BaseWindow::PlayCloseAndDestroy() {
    Engine::GameObject* object = &gameObject();
    Engine::CanvasGroup* group = canvasGroup;
    // With no group or an inactive object there is no fade to wait for, and the destruction below
    // hangs on the fade's completion.
    if (!group || !object->activeInHierarchy()) {
        Engine::Destroy(object);
        return;
    }
    // The closing window takes no more presses while it fades, and lets them through.
    Engine::Tween::KillTweensOf(group);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    if (Engine::RectTransform* rect = card) {
        Engine::Tween::KillTweensOf(&rect->transform());
        Engine::TweenScale(rect->transform(), CloseEndScale, CloseDuration)
            .SetEase(Engine::Ease::InQuad)
            .SetUpdate(true)
            .SetLink(*object);
    }
    Engine::Ref<Engine::GameObject> target(object);
    Toolkit::TweenFade(*group, 0.0f, CloseDuration)
        .SetEase(Engine::Ease::InQuad)
        .SetUpdate(true)
        .SetLink(*object)
        .OnComplete([target] {
            if (target) Engine::Destroy(target.Get());
        });
}

void BaseWindow::LeaveStack() {
    // Also drops empty references, so entries of vanished windows do not pile up.
    std::erase_if(_openWindows, [this](const Engine::Ref<BaseWindow>& w) { return !w || w.Get() == this; });
}

void BaseWindow::OnDestroy() {
    // Destroyed with its scene while open: it leaves the stack and the banner's count.
    if (_shown && !_closing) {
        _closing = true;
        LeaveStack();
        if (auto* banner = Links::FindLink<Links::IOverlayBannerLink>()) banner->PopOverlayHide();
    }
}

std::vector<BaseWindow*> BaseWindow::OpenWindows() {
    std::vector<BaseWindow*> open;
    for (const auto& window : _openWindows)
        if (window && !window->_closing) open.push_back(window.Get());
    return open;
}

BaseWindow* BaseWindow::TopWindow() {
    // Walks from the newest down and skips inactive windows: with A, B, C open and C inactive, B
    // is on top.
    for (auto it = _openWindows.rbegin(); it != _openWindows.rend(); ++it)
        if (*it && !(*it)->_closing && (*it)->gameObject().activeInHierarchy()) return it->Get();
    return nullptr;
}

void BaseWindow::Update() {
    if (_closing || !BackKey::IsPending()) return;
    // A technical notice covers every window: the back key is its to take.
    if (BaseTechWindow::AnyVisible() || TopWindow() != this || !ClosesOnBack()) return;
    // Taken before Close, which makes the window beneath the top one; a press still pending could
    // close that one too.
    BackKey::Take();
    Close();
}

}  // namespace Kestrum::Infrastructure::Windows
