#pragma once
// The player's rank on screen. On its first frame it takes what the rank service has to show,
// once: nothing new (the bar with the current share, from the second rank on), a step of
// progress (the bar fills up to the new share), or a rank-up: the screen dims, suns turn behind
// the bar in the middle, the bar fills, the new rank's name and icon come in, and the continue
// button closes the celebration.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "meta/rank/PlayerRankDataUI.h"

namespace Kestrum::Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Kestrum::Engine

namespace Kestrum::Features::PlayerRank {

class IPlayerRankService;
class LoopImageAnimator;
class PlayerRankProgressBarView;

class PlayerRankView final : public Engine::Component {
public:
    PlayerRankView() = default;
    PlayerRankView(const PlayerRankView&) = delete;

    /// Raised when the player closes the rank-up celebration.
    static inline Engine::Event<> OnRankUpClosed;

    static constexpr float BackdropAlpha = 0.75f;
    static constexpr float CelebrationScale = 1.3f;
    static constexpr float SunTurnSeconds = 10.0f;

    Engine::Ref<PlayerRankProgressBarView> _progressBarView;
    Engine::Ref<Engine::Text> _rangUpText;
    Engine::Ref<Engine::Text> _rangNameText;
    Engine::Ref<Engine::Button> _continueButton;
    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::Image> _maskImage;
    Engine::Ref<LoopImageAnimator> _sunMaskAnimator;
    Engine::Ref<LoopImageAnimator> _sunAnimator;
    /// Where the bar sits on the screen.
    Engine::Ref<Engine::RectTransform> _defaultContainer;
    /// Where the bar goes for the celebration.
    Engine::Ref<Engine::RectTransform> _middleContainer;

    /// The first frame has taken what there is to show.
    bool HasShown() const { return _hasShown; }
    /// What this view took from the service on its first frame.
    PlayerRankStateUI ShownState() const { return _shownState; }
    const PlayerRankDataUI& ShownData() const { return _shown; }
    /// The rank-up celebration is on screen (from its start until the player closes it).
    bool IsCelebrating() const { return _celebrating; }
    /// The continue button is shown and closes the celebration when pressed.
    bool CanContinue() const { return _canContinue; }
    /// The progress step or the rank-up sequence is playing.
    bool IsAnimating() const { return _animation.IsRunning(); }

    void Start() override;

private:
    Engine::Routine Show();
    Engine::Routine ProgressSequence();
    Engine::Routine RankUpSequence();
    // The steps of the rank-up celebration, in order.
    /// The continue button will close the celebration.
    void LetContinueButtonClose();
    /// The screen dims, the suns come in and turn, the bar goes to the middle; answers its growth.
    Engine::Tween BringCelebrationIn();
    /// The bar fills up to the end.
    Engine::Tween FillBarUp();
    void BounceShare();
    /// The new rank: its name, an empty bar, and its icon in place of the old one (`_iconSwap`,
    /// false without an icon) while the texts fade in (`_newRankTextsIn`).
    bool ShowNewRank();
    /// The way out: the continue button grows in (`_continueButtonIn`).
    bool ShowContinueButton();
    Engine::Routine Hiding();
    void PrepareBar();
    void Close();
    void SetBackdropShown(bool shown);

    PlayerRankStateUI _shownState = PlayerRankStateUI::Default;
    PlayerRankDataUI _shown;
    bool _hasShown = false;
    bool _celebrating = false;
    bool _canContinue = false;
    Engine::RoutineHandle _animation;
    Engine::Tween _iconSwap;
    Engine::Tween _newRankTextsIn;
    Engine::Tween _continueButtonIn;
};

}  // namespace Kestrum::Features::PlayerRank
