#pragma once
// The reward panel of the completion screen: the coin reward counts up with the coin sound, the
// labels of every badge show it, and the x2 button offers a rewarded video that doubles it.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Complete {

class CompleteGameViewAnimator;
class RewardMergeAnimation;

class CompleteGameView final : public Engine::Component {
public:
    CompleteGameView() = default;
    CompleteGameView(const CompleteGameView&) = delete;

    /// The placement of the doubling video.
    static constexpr const char* RewardedPlacement = "level_award";

    /// Seconds the count-up takes.
    float animationDuration = 1.5f;
    Engine::Ref<Engine::GameObject> newRecordLabelObject;
    Engine::Ref<CompleteGameViewAnimator> completeGameViewAnimator;
    Engine::Ref<RewardMergeAnimation> rewardMergeAnimation;
    /// Hidden on the first frame, shown by ShowReward.
    Engine::Ref<Engine::GameObject> rewardContainer;
    Engine::Ref<Engine::GameObject> buttonContainer;
    /// The one-badge layout (no offer) and the two-badge layout (the x2 offer).
    Engine::Ref<Engine::GameObject> singleReward;
    Engine::Ref<Engine::GameObject> doubleReward;
    /// Every label that shows the counted amount.
    std::vector<Engine::Ref<Engine::Text>> rewardsAmount;
    Engine::Ref<Engine::Text> mergedRewardAmount;
    /// The x2 button, and the confirm button of the not-enough-coins prompt: both ask for the video.
    Engine::Ref<Engine::Button> advertisementButton;
    Engine::Ref<Engine::Button> advertisementConfirmButton;

    /// Raised when the rewarded video was watched to the end.
    Engine::Event<> OnAdvertisementViewed;

    /// Shows the reward and the buttons, with the two-badge layout and the x2 button when the offer is made.
    void ShowReward(bool showDoubleReward);
    /// Starts the count-up (a later count-up starts half way).
    void StartRewardAnimation();
    void UpdateRewardAmount(int value) { rewardValue = value; }
    float GetRewardAnimationDuration() const { return animationDuration; }
    void CheckIsNewRecord(bool isNewRecord);
    void UpdateMergedRewardAmount(int value);
    /// Asks for the rewarded video; a watched one hides the x2 button, raises OnAdvertisementViewed and merges the
    /// badges.
    void AdvertisementButtonPressed();

    bool IsCounting() const { return rewardAnimationStarted; }
    int RewardValue() const { return rewardValue; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// What the end of the doubling video does: nothing when aborted, else the doubled reward and the merge.
    void OnVideoEnded(bool aborted);

private:
    void ShowAmount(int amount);

    float animationTime = 0.0f;
    int rewardValue = 0;
    bool rewardAnimationStarted = false;
    bool isFirstAnimation = true;
    Engine::SubscriptionId _advertisementClick = 0;
    Engine::SubscriptionId _confirmClick = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::Complete
