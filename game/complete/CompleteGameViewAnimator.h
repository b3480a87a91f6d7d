#pragma once
// The timed appearance of the completion screen: the congratulation header, the reward, the x2
// offer with its spinning star, the button back to the lobby and, last, the player's rank; and the switch of the
// banner to a medium rectangle at the top while the screen shows.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Kestrum::Engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Complete {

class CompleteGameView;

class CompleteGameViewAnimator final : public Engine::Component {
public:
    CompleteGameViewAnimator() = default;
    CompleteGameViewAnimator(const CompleteGameViewAnimator&) = delete;

    static constexpr float DefaultDpi = 160.0f;

    Engine::Ref<Engine::RectTransform> congratulationContainer;
    Engine::Ref<Engine::CanvasGroup> congratulationCanvasGroup;
    Engine::Ref<Engine::Transform> headerTextContainer;
    Engine::Ref<Engine::Transform> lobbyButton;
    Engine::Ref<Engine::Transform> advertisementButton;
    Engine::Ref<Engine::Transform> rewardItem;
    Engine::Ref<Engine::Transform> star;
    Engine::Ref<Engine::Image> rewardItemBackground;
    Engine::Ref<CompleteGameView> view;
    Engine::Ref<Engine::RectTransform> rewardContainer;
    Engine::Ref<Engine::Transform> model;
    Engine::Ref<Engine::GameObject> congratulationText;
    /// Enabled once the lobby button has grown in: its idle animation.
    Engine::Ref<Engine::Component> lobbyButtonAnimator;
    /// The player's rank, shown last: its first frame plays the progress or the rank-up.
    Engine::Ref<Engine::GameObject> playerRank;
    float bannerVerticalMargin = 60.0f;
    float modelVerticalMargin = -0.25f;
    float rewardVerticalMargin = 60.0f;

    /// Starts the reward sequence.
    void StartAnimation(bool showDoubleReward);
    /// Flashes the reward item's background: up to full and back in a second.
    void ItemBackgroundAnimation();
    /// Moves the banner to the top as a medium rectangle and makes room for it, when the advertising allows.
    void TrySwitchBannerToTopMREC();
    /// The screen's dots per inch, or 160 when it reports none.
    static float GetDeviceDpi();

    bool SequenceRunning() const { return _sequence.IsRunning(); }

    void Awake() override;

private:
    Engine::Routine RewardSequence(bool showDoubleReward);
    // The steps of the reward sequence, in order; those that answer true started `_step`, which
    // the sequence waits for.
    /// The congratulation grows in and fades in, then the header grows in.
    bool ShowCongratulation();
    /// The count-up starts while the reward item grows in.
    bool ShowReward();
    /// The x2 offer grows in; the star behind it turns for good.
    bool ShowDoubleRewardOffer();
    /// How long the lobby button waits, as the advertising configuration asks (0: not at all).
    static float LobbyButtonDelay();
    bool ShowLobbyButton();
    void StartLobbyButtonIdle();
    /// Last, the player's rank: a step of progress, or the rank-up celebration over the screen.
    void ShowPlayerRank();
    /// Scales `target` up to its size over `seconds` as `_step`; false without a target.
    bool GrowIn(const Engine::Ref<Engine::Transform>& target, float seconds);

    Engine::RoutineHandle _sequence;
    Engine::Tween _step;
};

}  // namespace Kestrum::ApplicationState::GameState::Complete
