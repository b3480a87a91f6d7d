#pragma once
// The strip of the game screen that says what to build next: the next brick kind with how many
// are left, the installed count over the total with a fill bar, and an outline that pulses when
// the player has made no progress for a while. The game controller feeds it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/controller/GameControllerLinks.h"

namespace Kestrum::Engine {
class Image;
class Text;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Instruction {

class BrickInstructionCellView;

/// Settings of BricksInstructionView: what a copy made by Instantiate keeps.
struct BricksInstructionViewSettings {
    /// The progress bar (a filled image).
    Engine::Ref<Engine::Image> progressImage;
    /// The cell that shows the next brick.
    Engine::Ref<BrickInstructionCellView> baseInstructionCell;
    /// The installed count; a slash and the total.
    Engine::Ref<Engine::Text> currentProgressText;
    Engine::Ref<Engine::Text> goalProgressText;
    /// The pulsing outline; may be absent.
    Engine::Ref<Engine::Image> outlineImage;
    float hintDelay = 10.0f;
    float pulseDuration = 1.2f;
    float outlineFadeDuration = 0.5f;
    int pulseCount = 3;
    bool useRedOutline = true;
    glm::vec4 redOutline{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 yellowOutline{1.0f, 0.92f, 0.016f, 1.0f};
};

class BricksInstructionView final : public Engine::Component,
                                    public Controller::IBricksInstructionView,
                                    public BricksInstructionViewSettings {
public:
    BricksInstructionView() = default;
    BricksInstructionView(const BricksInstructionView& other);
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    void Awake() override;

    /// Shows the step's first kind still needed in the cell; the idle hint starts over.
    void SetBricks(const std::vector<Controller::InstructionBrickCellViewData>& bricks) override;
    /// "{installed}" and "/{total}", the bar fills to installed / total over 0.4 s; the idle hint starts over.
    void UpdateProgress(int installedBricksCount, int maxBricks) override;
    /// Refreshes the cell's count; once its kind is done, the cell shows the next kind still needed.
    void UpdateCells() override;
    /// The model is finished: the hint stops and the panel goes away.
    void Hide() override;

    /// Stops the idle hint; a showing outline fades out.
    void StopOutlineAndTimer();
    /// Starts the idle wait again from the full delay; a showing outline fades out first.
    void RestartOutlineTimer();
    /// One hint: the outline fades in and out `pulseCount` times.
    void ShowPulseOnce();

    /// The idle routine is counting or pulsing.
    bool HintRunning() const { return _hintRoutine.IsRunning(); }

private:
    Engine::Routine HintRoutine();
    void StartHintRoutine();
    void StopHintRoutine();
    void KillOutlineTween();
    /// Tweens the outline's alpha to `alpha` over `duration` seconds (nothing once the view is gone).
    Engine::Tween TweenOutlineAlpha(float alpha, float duration);
    /// Fades the outline out and switches it off; then, with `thenRestartHint`, waits for the next hint.
    void FadeOutlineOut(bool thenRestartHint);
    void SetOutlineAlpha(float alpha);
    float OutlineAlpha() const;

    /// Shows the first kind of the step with bricks still to place; false when there is none.
    bool ShowFirstNeededKind();

    std::vector<Controller::InstructionBrickCellViewData> _bricks;
    const Controller::InstructionBrickCellViewData* _shown = nullptr;
    Engine::RoutineHandle _hintRoutine;
    Engine::Tween _outlineTween;
    Engine::Tween _progressTween;
};

}  // namespace Kestrum::ApplicationState::GameState::Instruction
