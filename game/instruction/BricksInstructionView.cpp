/*
 * Drives the instruction panel: one cell showing the first brick kind still needed, a progress
 * bar, and an outline that pulses when nothing has happened for a while. SetBricks and
 * UpdateProgress both restart the idle timer, while UpdateCells refreshes only the cell. The hint
 * is shared between a routine, which does the waiting, and _outlineTween, which does the fading.
 * The tween is killed before a new one starts, so two never write the outline's alpha together.
 */
#include "game/instruction/BricksInstructionView.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/instruction/BrickInstructionCellView.h"
#include "game/progress/BuildingStage.h"

namespace Kestrum::ApplicationState::GameState::Instruction {

using Engine::Ref;
using Engine::Tween;

BricksInstructionView::BricksInstructionView(const BricksInstructionView& other)
    : Component(other), BricksInstructionViewSettings(other) {}

void BricksInstructionView::VisitReferences(Engine::ReferenceVisitor& references) {
    references(progressImage, baseInstructionCell, currentProgressText, goalProgressText, outlineImage);
}

void BricksInstructionView::Awake() {
    if (outlineImage) outlineImage->SetEnabled(false);
}

void BricksInstructionView::SetBricks(const std::vector<Controller::InstructionBrickCellViewData>& bricks) {
    _bricks = bricks;
    // _shown points into _bricks, whose elements were just replaced, so the old pointer must not
    // be compared or used again.
    _shown = nullptr;
    if (baseInstructionCell) {
        baseInstructionCell->gameObject().SetActive(true);
        // A step whose kinds are all placed keeps showing its first one.
        if (!ShowFirstNeededKind() && !_bricks.empty()) {
            _shown = &_bricks.front();
            baseInstructionCell->SetData(_shown);
        }
    }
    RestartOutlineTimer();
}

// Takes the first kind with a count above zero: with counts 0, 2, 1 the second is shown. Callers
// must have checked baseInstructionCell, which is used here unchecked.
bool BricksInstructionView::ShowFirstNeededKind() {
    for (const auto& cell : _bricks) {
        if (!cell.Brick || cell.Brick->Count() <= 0) continue;
        // Compares addresses, so the loop has to go by reference. The same kind needs only its
        // count refreshed; SetData would copy the picture again.
        if (&cell != _shown) {
            _shown = &cell;
            baseInstructionCell->SetData(_shown);
        } else {
            baseInstructionCell->UpdateView();
        }
        return true;
    }
    return false;
}

// The texts change at once, while the bar glides from its present fill to the new one in 0.4 s: 3
// of 12 bricks aims at 0.25.
void BricksInstructionView::UpdateProgress(int installedBricksCount, int maxBricks) {
    if (currentProgressText) currentProgressText->SetText(Engine::Format("{0}", installedBricksCount));
    if (goalProgressText) goalProgressText->SetText(Engine::Format("/{0}", maxBricks));
    if (progressImage) {
        _progressTween.Kill();
        // A model without bricks shows an empty bar rather than a division by zero.
        float fill =
            maxBricks > 0
                ? std::clamp(static_cast<float>(installedBricksCount) / static_cast<float>(maxBricks), 0.0f, 1.0f)
                : 0.0f;
        // The callbacks hold their own Ref to the bar and test it on each use, so they need
        // nothing from this view.
        Ref<Engine::Image> bar = progressImage;
        _progressTween = Tween::To<float>([bar] { return bar ? bar->fillAmount() : 0.0f; },
                                          [bar](const float& v) {
                                              if (bar) bar->SetFillAmount(v);
                                          },
                                          fill, 0.4f)
                             .SetLink(gameObject());
    }
    RestartOutlineTimer();
}

void BricksInstructionView::UpdateCells() {
    if (!baseInstructionCell) return;
    // The cell keeps its last count while no kind is left; the next step brings new data.
    if (!ShowFirstNeededKind()) baseInstructionCell->UpdateView();
}

void BricksInstructionView::Hide() {
    StopOutlineAndTimer();
    gameObject().SetActive(false);
}

// ---- the idle hint ----

float BricksInstructionView::OutlineAlpha() const { return outlineImage ? outlineImage->color().a : 0.0f; }

void BricksInstructionView::SetOutlineAlpha(float alpha) {
    if (!outlineImage) return;
    glm::vec4 c = outlineImage->color();
    c.a = alpha;
    outlineImage->SetColor(c);
}

void BricksInstructionView::KillOutlineTween() { _outlineTween.Kill(); }

// Starts from whatever alpha the outline has at the time. The callbacks go through a Ref and not
// this, so they do nothing once the view is gone.
Tween BricksInstructionView::TweenOutlineAlpha(float alpha, float duration) {
    Ref<BricksInstructionView> self(this);
    return Tween::To<float>([self] { return self ? self->OutlineAlpha() : 0.0f; },
                            [self](const float& a) {
                                if (self) self->SetOutlineAlpha(a);
                            },
                            alpha, duration);
}

void BricksInstructionView::StopHintRoutine() {
    if (_hintRoutine.IsValid()) StopRoutine(_hintRoutine);
    _hintRoutine = {};
}

// The handle is overwritten, so a running hint routine must be stopped first. An inactive or
// disabled view starts none.
void BricksInstructionView::StartHintRoutine() {
    if (!isActiveAndEnabled()) return;
    _hintRoutine = StartRoutine(HintRoutine());
}

Engine::Routine BricksInstructionView::HintRoutine() {
    while (true) {
        co_await Engine::WaitForSeconds(hintDelay);
        if (!outlineImage) co_return;
        ShowPulseOnce();
        // Waits for the pulses to finish, so the next hintDelay counts from their end and not from
        // their start.
        co_await Engine::WaitForSeconds(pulseDuration * static_cast<float>(pulseCount));
    }
}

// With the outline off, the new wait starts at once. With it lit, the wait starts only when the
// fade-out completes, so the pulse never ends abruptly.
void BricksInstructionView::RestartOutlineTimer() {
    StopHintRoutine();
    if (!outlineImage || !outlineImage->enabled()) {
        KillOutlineTween();
        StartHintRoutine();
        return;
    }
    FadeOutlineOut(true);
}

void BricksInstructionView::FadeOutlineOut(bool thenRestartHint) {
    KillOutlineTween();
    Ref<BricksInstructionView> self(this);
    _outlineTween = TweenOutlineAlpha(0.0f, outlineFadeDuration)
                        .SetEase(Engine::Ease::OutSine)
                        .SetLink(gameObject())
                        .OnComplete([self, thenRestartHint] {
                            // The view may have been destroyed during the fade; StartHintRoutine
                            // checks for itself whether it is still active.
                            if (!self) return;
                            if (self->outlineImage) self->outlineImage->SetEnabled(false);
                            if (thenRestartHint) self->StartHintRoutine();
                        });
}

// Unlike RestartOutlineTimer, this leaves no wait behind: a lit outline fades out and nothing
// follows.
void BricksInstructionView::StopOutlineAndTimer() {
    StopHintRoutine();
    if (outlineImage && outlineImage->enabled()) {
        FadeOutlineOut(false);
    } else {
        KillOutlineTween();
    }
}

void BricksInstructionView::ShowPulseOnce() {
    if (!outlineImage) return;
    KillOutlineTween();
    glm::vec4 c = useRedOutline ? redOutline : yellowOutline;
    // Made transparent before it is enabled, so it does not flash at full strength.
    c.a = 0.0f;
    outlineImage->SetColor(c);
    outlineImage->SetEnabled(true);
    Ref<BricksInstructionView> self(this);
    // One pulse is two loops, up and back down, each half of pulseDuration: a duration of 1 and a
    // count of 3 give six loops of 0.5 s, 3 s in all. The even number of loops ends at alpha 0,
    // where the outline can be disabled without a jump. The lower bound keeps a loop from having
    // no length.
    _outlineTween = TweenOutlineAlpha(1.0f, std::max(pulseDuration * 0.5f, 0.01f))
                        .SetEase(Engine::Ease::InOutSine)
                        .SetLoops(2 * pulseCount, Engine::LoopType::Yoyo)
                        .SetLink(gameObject())
                        .OnComplete([self] {
                            if (self && self->outlineImage) self->outlineImage->SetEnabled(false);
                        });
}

}  // namespace Kestrum::ApplicationState::GameState::Instruction
