/*
 * Fades the loading screen by moving the canvas group's alpha a little each frame. Showing and
 * hiding share one routine handle, so a new request replaces the fade in progress and carries on
 * from the alpha it had reached.
 */
#include "application/scenes/LoadingScreenView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace Kestrum::Infrastructure::Scenes {

void LoadingScreenView::Start() {
    // The screen covers the start of the game and every later scene switch.
    Engine::DontDestroyOnLoad(gameObject());
}

void LoadingScreenView::SetAlpha(float alpha) {
    // A frame's step can overshoot; clamping makes the fades land exactly on 0 or 1, where their
    // loops end.
    if (canvasGroup) canvasGroup->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void LoadingScreenView::StopFade() {
    // Two fades at once would pull the alpha in opposite directions.
    if (_fadeRoutine.IsRunning()) StopRoutine(_fadeRoutine);
    _fadeRoutine = {};
}

Engine::RoutineHandle LoadingScreenView::ShowScreenLoading() {
    StopFade();
    _fadeRoutine = StartRoutine(ShowScreenFade());
    return _fadeRoutine;
}

Engine::RoutineHandle LoadingScreenView::HideScreenLoading() {
    StopFade();
    _fadeRoutine = StartRoutine(HideScreenFade());
    return _fadeRoutine;
}

Engine::Routine LoadingScreenView::ShowScreenFade() {
    // Without a group alpha() stays 0, and the loop below would never end.
    if (!canvasGroup) co_return;
    canvasGroup->gameObject().SetActive(true);
    while (alpha() < 1.0f) {
        SetAlpha(alpha() + Engine::Time::deltaTime() * fadeSpeed);
        co_await Engine::NextFrame();
    }
}

Engine::Routine LoadingScreenView::HideScreenFade() {
    if (!canvasGroup) co_return;
    while (alpha() > 0.0f) {
        SetAlpha(alpha() - Engine::Time::deltaTime() * fadeSpeed);
        co_await Engine::NextFrame();
    }
    // Comes after the loop, so the screen disappears only when it is fully transparent.
    canvasGroup->gameObject().SetActive(false);
}

}  // namespace Kestrum::Infrastructure::Scenes
