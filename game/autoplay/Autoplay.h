#pragma once
// The game playing itself, as a player would, through the real input path: it reads the brick the
// current step needs, finds a matching loose brick on screen, and taps it (it flies to its place)
// or presses, drags it up to its spot on the model and lets go, with a human's pauses and pace.
// A demo mode in the window; headless, the backbone of the end-to-end tests: a finished model is
// left through the completion screen's "Back to menu" for the lobby, which starts the next one;
// the run ends with status 0 once the models asked for (--models N, default 1) are complete, or
// when the frame limit comes first, with a line that says where it was; with --must-finish that
// limit is a failure (status 1) and the line says where it got stuck. When the brick it needs
// stays buried, it shakes the box with the screen's button.
// Now and then it turns the model view to look at the model from another side.
#include <random>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/RandomSeeds.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {
class Engine;
}
namespace Kestrum::ApplicationState::GameState::Bricks {
class GameBrick;
}

namespace Kestrum::ApplicationState::GameState::Autoplay {

/// Settings of Autoplay: what a copy made by Instantiate keeps.
struct AutoplaySettings {
    /// Seeds the pauses and the choice of bricks, so a run can be repeated (taken from the run's seed).
    unsigned seed = Engine::RandomSeeds::Next("Autoplay");
    /// Ends the run (status 0) when the model is complete.
    bool quitWhenComplete = true;
    /// Every dragEvery-th brick is dragged, the others tapped.
    int dragEvery = 3;
};

class Autoplay final : public Engine::Component, public AutoplaySettings {
public:
    Autoplay() = default;
    Autoplay(const Autoplay& other) : Component(other), AutoplaySettings(other) {}

    void Start() override;

    /// Makes `engine` ask the autoplay for the exit status when its frame limit is reached.
    static void InstallFrameLimitReport(Engine::Engine& engine);
    /// What the autoplay is doing or waiting for, for the log.
    static std::string Status();
    /// Tells the frame-limit report what a part of the autoplay outside the game scene is doing.
    static void ReportStatus(std::string status);
    /// Models completed in this run while playing itself.
    static int ModelsCompleted();
    int BricksPlaced() const { return _placed; }

private:
    Engine::Routine Play();
    /// Stays on the completion screen until it has grown in and any video for the doubled reward has ended.
    Engine::Routine WatchCompletionAds();
    /// Watches the player's rank after the completion screen: a rank-up celebration is looked at and closed.
    Engine::Routine WatchPlayerRank();
    Engine::Routine Tap(glm::vec2 point);
    /// Presses the shake button (or its key) and waits for the bricks to settle.
    Engine::Routine ShakeTheBox();
    Engine::Routine Drag(glm::vec2 from, glm::vec2 to, float seconds);
    /// Turns the model view with a finger on empty space, as a curious player does, and waits
    /// until the camera has glided back to its authored pose.
    Engine::Routine LookAround();
    /// Leaves the completion screen as a player does: "Back to menu", and "No, thanks" when the
    /// screen offers a doubled reward first.
    Engine::Routine LeaveCompletionScreen();
    /// A loose brick the step needs, not flying or shaking, lying still enough and visible; its
    /// screen point goes to `point`. With none in view, a brick covering a needed one goes to
    /// `occluder` and the screen point where it covers it to `coveredAt`.
    Bricks::GameBrick* FindNeededBrick(glm::vec2& point, Bricks::GameBrick** occluder, glm::vec2* coveredAt);
    /// A point on `brick` where a press reaches it first; false when others cover it (the first
    /// brick met instead goes to `occluder`, the point where it was met to `coveredAt`).
    bool PressPoint(Bricks::GameBrick& brick, glm::vec2& point, Bricks::GameBrick** occluder,
                    glm::vec2* coveredAt = nullptr) const;
    /// Where the finger goes so that the dragged brick, shown above the finger, lies on `spot`.
    bool DropPoint(Bricks::GameBrick& spot, glm::vec2& point) const;
    float Pause(float min, float max);
    void SetStatus(std::string status);

    std::mt19937 _random;
    int _placed = 0;
    int _gestures = 0;
    /// Pushes since the last placed brick, and when the last one was placed.
    int _pushes = 0;
    double _lastProgressTime = 0.0;
    static constexpr int PushesBeforeShake = 2;
    static constexpr double StuckShakeSeconds = 4.0;
    /// How often, before taking a brick, it looks around the model first.
    static constexpr double LookAroundChance = 0.08;
};

}  // namespace Kestrum::ApplicationState::GameState::Autoplay
