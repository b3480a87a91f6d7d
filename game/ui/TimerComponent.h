#pragma once
// The building time of the current model: counts while active and shows minutes and seconds on
// the game screen; the completion screen shows the final time.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/controller/GameControllerLinks.h"

namespace Kestrum::Engine {
class Text;
}

namespace Kestrum::ApplicationState::GameState::UI {

class TimerComponent final : public Engine::Component, public Controller::IGameTimer {
public:
    TimerComponent() = default;
    TimerComponent(const TimerComponent& other) = default;

    /// The running time during play.
    Engine::Ref<Engine::Text> textTimer;
    /// The final time on the completion screen.
    Engine::Ref<Engine::Text> textEndGameTimer;

    /// `seconds` as "mm:ss": the minutes within the hour and the seconds within the minute (hours are not shown).
    static std::string FormatTime(float seconds);

    void StartTimer() override { isActive = true; }
    void StopTimer() override { isActive = false; }
    bool IsActive() const { return isActive; }
    void Reset() { sec = 0.0f; }
    float GetSec() const { return sec; }
    void SetSec(float seconds) { sec = seconds; }
    /// Writes the time into the completion screen's label.
    void SetEndgameTimer();

    // The game controller's view of the timer.
    float Seconds() const override { return sec; }
    void SetSeconds(float seconds) override { sec = seconds; }

    void Update() override;

private:
    bool isActive = true;
    float sec = 0.0f;
    // The whole second the running label shows, and the label it was written into: the text is
    // formatted again only when either changes, not every frame.
    std::int64_t shownSecond = -1;
    const Engine::Text* shownIn = nullptr;
};

}  // namespace Kestrum::ApplicationState::GameState::UI
