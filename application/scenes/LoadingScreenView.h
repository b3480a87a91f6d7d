#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace Kestrum::Infrastructure::Scenes {

/// The full-screen loading screen that covers scene switches. Its opacity is the alpha of
/// the screen object's canvas group; fades are routines of this component.
class LoadingScreenView final : public Engine::Component {
public:
    /// Alpha units per second.
    float fadeSpeed = 3.0f;
    /// The screen's canvas group; its alpha is the screen's opacity, its object is shown while it fades.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    /// Stops a running fade and fades in; wait on the handle for the end of the fade.
    Engine::RoutineHandle ShowScreenLoading();
    /// Stops a running fade and fades out; the screen object is deactivated at the end.
    Engine::RoutineHandle HideScreenLoading();

    float alpha() const { return canvasGroup ? canvasGroup->alpha() : 0.0f; }
    void SetAlpha(float alpha);
    bool isVisible() const { return canvasGroup && canvasGroup->gameObject().activeSelf(); }

    void Start() override;

private:
    Engine::Routine ShowScreenFade();
    Engine::Routine HideScreenFade();
    void StopFade();

    Engine::RoutineHandle _fadeRoutine;
};

}  // namespace Kestrum::Infrastructure::Scenes
