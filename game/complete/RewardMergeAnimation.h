#pragma once
// After a watched video: the two reward badges slide together, a flash covers them and the one
// doubled badge appears with a glow that fades.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Kestrum::Engine {
class CanvasGroup;
class GameObject;
class HorizontalOrVerticalLayoutGroup;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Complete {

class RewardMergeAnimation final : public Engine::Component {
public:
    RewardMergeAnimation() = default;
    RewardMergeAnimation(const RewardMergeAnimation&) = delete;

    Engine::Ref<Engine::HorizontalOrVerticalLayoutGroup> horizontalLayout;
    Engine::Ref<Engine::Transform> leftReward;
    Engine::Ref<Engine::Transform> rightReward;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::CanvasGroup> mergeEffect;
    Engine::Ref<Engine::GameObject> mergedReward;
    Engine::Ref<Engine::CanvasGroup> mergedRewardGlow;
    Engine::Ref<Engine::GameObject> plusSign;
    float moveTime = 0.35f;
    float mergeFadeInTime = 0.5f;
    float mergeFadeOutTime = 0.5f;
    float mergeVFXTime = 1.0f;
    float mergedGlowTime = 1.0f;

    void StartMerge();
    bool IsMerging() const { return _routine.IsRunning(); }

private:
    Engine::Routine Merge();
    // The steps of the merge; those that answer true started `_tween`, which the merge waits for.
    bool SlideBadgesOntoTarget();
    bool FadeFlashIn();
    void ShowMergedBadge();
    bool FadeFlashOut();
    void DimMergedGlow();

    Engine::Tween _tween;
    Engine::RoutineHandle _routine;
};

}  // namespace Kestrum::ApplicationState::GameState::Complete
