/*
 * Runs the hint as a cycle of wait, pick and blink. ShowHelp starts a routine on the game
 * controller; once its delay is over, the routine picks a loose brick and hands over to a tween
 * sequence, whose completion starts the next wait. tokenSource stands for the pending wait and
 * showHelpSequence for the blink, and both restarts go through StopShowHelp first so that an old
 * cycle does not run beside the new one. Routine and tween callbacks can fire after this object is
 * gone, so they check the shared _alive flag before touching it.
 */
#include "game/help/HelpSelect.h"

#include <algorithm>

#include "application/links/Links.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/bricks/GameBrick.h"
#include "game/controller/GameController.h"
#include "game/progress/BuildingStage.h"
#include "services/config/LegacyConfigManager.h"

namespace Kestrum::ApplicationState::GameState::Help {

namespace {
const glm::vec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);
}

HelpSelect::HelpSelect(Controller::GameController& controller, Config::GamePlayConfig config)
    : gameController(&controller), gamePlayConfig(config) {}

// The flag is cleared first, so a routine or tween callback that runs from here on sees it and
// leaves the members alone.
HelpSelect::~HelpSelect() {
    *_alive = false;
    StopShowHelp();
}

// The returned function holds a Ref instead of the plain reference, so calling it after the
// controller is gone gives null. The configuration is looked up on each call, not when the factory
// is made.
std::function<std::unique_ptr<Picking::IHelpSelect>()> HelpSelect::Factory(Controller::GameController& controller) {
    Engine::Ref<Controller::GameController> game(&controller);
    return [game]() -> std::unique_ptr<Picking::IHelpSelect> {
        if (!game) return nullptr;
        Config::GamePlayConfig config;
        if (auto* configs = Infrastructure::Links::FindLink<Config::LegacyConfigManager>())
            if (auto gameplay = configs->GetConfig<Config::GamePlayConfig>("gameplay")) config = *gameplay;
        return std::make_unique<HelpSelect>(*game, config);
    };
}

// The limit is inclusive: with 4 completed models the hint is still on, with 5 it is off.
bool HelpSelect::IsHelpEnabled(const Config::GamePlayConfig& config, int completedModels) {
    return config.EnableAutoHelp && completedModels <= MaxCompletedModelsForHelp;
}

void HelpSelect::TryShowHelp(int completedModels) {
    if (IsHelpEnabled(gamePlayConfig, completedModels)) ResetShowHelp();
}

void HelpSelect::ResetShowHelp() {
    StopShowHelp();
    ShowHelp(gamePlayConfig.DelayShowHelp);
}

void HelpSelect::WaitNextShowHelp() {
    StopShowHelp();
    ShowHelp(gamePlayConfig.NextDelayShowHelp);
}

void HelpSelect::StopShowHelp() {
    // The waiting routine shares this flag, so it must be set before our pointer is dropped;
    // resetting alone would leave the routine waiting and then blinking.
    if (tokenSource) *tokenSource = true;
    tokenSource.reset();
    if (showHelpSequence.IsActive()) showHelpSequence.Kill();
    showHelpSequence = {};
    // Has to come before the reference is cleared, since it finds the brick to switch off through
    // it.
    TurnOutlineOff();
    showHelpGameBrick = nullptr;
}

void HelpSelect::TurnOutlineOff() {
    if (showHelpGameBrick) showHelpGameBrick->SetOutline(false, kWhite);
}

void HelpSelect::SetOutlineWidth(float width) {
    outlineWidth = width;
    // The outline stays switched on even at width 0, which is why the end of a blink also calls
    // TurnOutlineOff.
    if (showHelpGameBrick) showHelpGameBrick->SetOutline(true, width, kWhite);
}

// Callers stop the previous wait first: tokenSource is overwritten here, and an older routine
// could then no longer be cancelled.
void HelpSelect::ShowHelp(int delaySeconds) {
    if (!gameController) return;
    tokenSource = std::make_shared<bool>(false);
    gameController->StartRoutine(ShowHelpRoutine(delaySeconds, tokenSource));
}

Engine::Routine HelpSelect::ShowHelpRoutine(int delaySeconds, std::shared_ptr<bool> cancelled) {
    // The routine's frame keeps both flags alive (see Routine.h on captures).
    std::shared_ptr<bool> alive = _alive;
    co_await HelpDelay(delaySeconds, *cancelled, *alive);
    // Members may be used only after this check, because the object can be destroyed during the
    // wait.
    if (*cancelled || !*alive) co_return;  // a cancelled wait ends quietly
    if (TakeHelpBrick(cancelled)) BlinkOutline(alive);
}

// Only the addresses of the flags are kept, so the caller must own both for as long as it waits. A
// negative delay counts as 0; a delay of 5 started at time 10 ends at about 15, with a tiny
// tolerance for rounding.
Engine::WaitUntil HelpSelect::HelpDelay(int delaySeconds, const bool& cancelled, const bool& alive) {
    const bool* cancelledFlag = &cancelled;
    const bool* aliveFlag = &alive;
    const double until = Engine::Time::time() + static_cast<double>(std::max(0, delaySeconds));
    return Engine::WaitUntil([cancelledFlag, aliveFlag, until] {
        return *cancelledFlag || !*aliveFlag || Engine::Time::time() >= until - 1e-6;
    });
}

bool HelpSelect::TakeHelpBrick(const std::shared_ptr<bool>& cancelled) {
    GameBrick* brick = nullptr;
    const PickResult result = PickBrick(brick);
    if (result == PickResult::Error) {
        // Only this routine's own token is dropped; a newer wait keeps its token.
        if (tokenSource == cancelled) tokenSource.reset();  // back to idle
        return false;
    }
    showHelpGameBrick = brick;
    if (result == PickResult::None) {
        // This cancels the token of the routine that is running now and starts a fresh one; the
        // false returned next lets the current routine end without blinking.
        ResetShowHelp();  // with no brick yet the wait starts over
        return false;
    }
    return true;
}

void HelpSelect::BlinkOutline(const std::shared_ptr<bool>& alive) {
    // The wait is over, so IsWaiting turns false while the sequence takes over.
    tokenSource.reset();
    auto getter = [alive, this] { return *alive ? outlineWidth : 0.0f; };
    auto setter = [alive, this](const float& width) {
        if (*alive) SetOutlineWidth(width);
    };
    Engine::Sequence sequence = Engine::Sequence::Create();
    // Each round widens the outline from 0 to 3 and back in 0.3 s steps, so three rounds last 1.8
    // s.
    for (int i = 0; i < 3; ++i)
        sequence.Append(Engine::Tween::To<float>(getter, setter, BlinkWidth, BlinkStepDuration))
            .Append(Engine::Tween::To<float>(getter, setter, 0.0f, BlinkStepDuration));
    sequence.OnComplete([alive, this] {
        if (!*alive) return;
        TurnOutlineOff();
        WaitNextShowHelp();
    });
    if (gameController) sequence.SetLink(*gameController);
    showHelpSequence = sequence;
}

HelpSelect::GameBrick* HelpSelect::TryGetCurrentBuildingBrick() {
    GameBrick* brick = nullptr;
    return PickBrick(brick) == PickResult::Found ? brick : nullptr;
}

// Picks in two draws: a kind of the current step, then one of the loose bricks whose ColoredID
// equals that of one of the kind's model bricks. None makes the caller wait again, Error makes it
// give up.
HelpSelect::PickResult HelpSelect::PickBrick(GameBrick*& brick) {
    brick = nullptr;
    if (!gameController) return PickResult::None;
    const auto kinds = gameController->GetCurrentBuildingBricks();
    if (kinds.empty()) return PickResult::None;
    // The bounds are inclusive, so the empty check above is needed: size() - 1 would wrap around
    // at 0.
    const auto& kind = kinds[std::uniform_int_distribution<std::size_t>(0, kinds.size() - 1)(_random)];
    if (!kind) return PickResult::None;

    std::vector<GameBrick*> matches;
    for (const auto& loose : gameController->InGameBricks) {
        if (!loose) continue;
        const std::string id = loose->ColoredID();
        const bool same =
            std::any_of(kind->modelBricks.begin(), kind->modelBricks.end(),
                        [&](const Engine::Ref<GameBrick>& model) { return model && model->ColoredID() == id; });
        if (same) matches.push_back(loose.Get());
    }
    // No loose brick of that kind: the hint gives up until the next restart.
    if (matches.empty()) return PickResult::Error;
    brick = matches[std::uniform_int_distribution<std::size_t>(0, matches.size() - 1)(_random)];
    return PickResult::Found;
}

}  // namespace Kestrum::ApplicationState::GameState::Help
