#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::Scenes {

/// The full-screen loading screen that covers scene switches. Its opacity is the alpha of
/// the screen object's canvas group; fades are routines of this component.
class LoadingScreenView final : public Engine::Component {
public:
    /// Alpha units per second.
    float fadeSpeed = 3.0f;
    /// The object that is the screen (child of this one); shown while alpha is above 0.
    Engine::Ref<Engine::GameObject> screen;

    /// Stops a running fade and fades in; wait on the handle for the end of the fade.
    Engine::RoutineHandle ShowScreenLoading();
    /// Stops a running fade and fades out; the screen object is deactivated at the end.
    Engine::RoutineHandle HideScreenLoading();

    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool isVisible() const { return screen && screen->activeSelf(); }

    void Start() override;

private:
    Engine::Routine ShowScreenFade();
    Engine::Routine HideScreenFade();
    void StopFade();

    Engine::RoutineHandle _fadeRoutine;
    float _alpha = 1.0f;
};

}  // namespace Kestrum::Infrastructure::Scenes
