#pragma once
// The help hint for hesitating players: after a pause, one brick in the box that the current step
// needs blinks with a white outline three times; after a longer pause another one blinks, and so
// on. Any tap on a needed brick starts the wait again. Owned by the brick picking controller,
// which decides when to restart it; its waits run as routines of the game controller.
#include <functional>
#include <memory>
#include <random>

#include "engine/core/RandomSeeds.h"
#include "engine/core/Routine.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "game/picking/PickingLinks.h"
#include "services/config/GamePlayConfig.h"

namespace Kestrum::ApplicationState::GameState::Bricks {
class GameBrick;
}
namespace Kestrum::ApplicationState::GameState::Controller {
class GameController;
}

namespace Kestrum::ApplicationState::GameState::Help {

class HelpSelect final : public Picking::IHelpSelect {
public:
    using GameBrick = Bricks::GameBrick;

    static constexpr float BlinkWidth = 3.0f;
    static constexpr float BlinkStepDuration = 0.3f;
    /// Players who have completed more models than this get no hint.
    static constexpr int MaxCompletedModelsForHelp = 4;

    HelpSelect(Controller::GameController& gameController, Config::GamePlayConfig gamePlayConfig);
    ~HelpSelect() override;
    HelpSelect(const HelpSelect&) = delete;
    HelpSelect& operator=(const HelpSelect&) = delete;

    /// What the brick picking controller makes its hint with: one for `gameController`, configured by
    /// the "gameplay" configuration of the moment it is made (its defaults when there is none).
    static std::function<std::unique_ptr<Picking::IHelpSelect>()> Factory(Controller::GameController& gameController);
    /// Whether the hint is on for a player with this many completed models under this configuration.
    static bool IsHelpEnabled(const Config::GamePlayConfig& config, int completedModels);

    /// Restarts the hint when it is on for a player with `completedModels` finished models; otherwise nothing.
    void TryShowHelp(int completedModels);
    /// Stops, then waits "delayShowHelp" seconds before the next blink.
    void ResetShowHelp() override;
    /// Stops, then waits "nextDelayShowHelp" seconds before the next blink.
    void WaitNextShowHelp();
    /// Drops the pending wait and the blink, and turns the hinted brick's outline off.
    void StopShowHelp();

    float GetOutlineWidth() const { return outlineWidth; }
    /// Also shows the hinted brick's white outline at that width.
    void SetOutlineWidth(float width);
    /// A loose brick of a randomly chosen kind of the current step, or null.
    GameBrick* TryGetCurrentBuildingBrick();

    bool IsWaiting() const { return static_cast<bool>(tokenSource); }
    bool IsBlinking() const { return showHelpSequence.IsActive(); }
    GameBrick* HintedBrick() const { return showHelpGameBrick.Get(); }
    void SetSeed(std::uint32_t seed) { _random.seed(seed); }

private:
    enum class PickResult { None, Found, Error };
    PickResult PickBrick(GameBrick*& brick);
    void ShowHelp(int delaySeconds);
    Engine::Routine ShowHelpRoutine(int delaySeconds, std::shared_ptr<bool> cancelled);
    /// The wait before a hint: `delaySeconds` of game time, cut short by cancelling or destruction.
    static Engine::WaitUntil HelpDelay(int delaySeconds, const bool& cancelled, const bool& alive);
    /// Picks the brick to hint at; false when there is none (the wait then starts over, or the
    /// hint gives up when no loose brick of the needed kind exists).
    bool TakeHelpBrick(const std::shared_ptr<bool>& cancelled);
    /// Three blinks of the white outline, then the longer wait.
    void BlinkOutline(const std::shared_ptr<bool>& alive);
    void TurnOutlineOff();

    Engine::Ref<Controller::GameController> gameController;
    Config::GamePlayConfig gamePlayConfig;
    /// Set to true to cancel the pending wait; null when there is none.
    std::shared_ptr<bool> tokenSource;
    Engine::Sequence showHelpSequence;
    Engine::Ref<GameBrick> showHelpGameBrick;
    float outlineWidth = 0.0f;
    /// False once this object is gone: its routines and tweens then leave it alone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::minstd_rand _random{Engine::RandomSeeds::Next("HelpSelect")};
};

}  // namespace Kestrum::ApplicationState::GameState::Help
