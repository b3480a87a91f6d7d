#pragma once
// The entry of the completion screen: when the last brick is in, the game interface fades out,
// the timer stops, the finished model may be turned by dragging, the model view widens to the
// whole screen, the celebration plays and the reward panel runs its sequence.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/controller/GameControllerLinks.h"

namespace Kestrum::Engine {
class Camera;
class ParticleSystem;
}  // namespace Kestrum::Engine
namespace Kestrum::Toolkit {
class PreviewRotation;
}
namespace Kestrum::ApplicationState::GameState::UI {
class TimerComponent;
}

namespace Kestrum::ApplicationState::GameState::Complete {

class CompleteGameView;
class CompleteGameViewAnimator;

class CompleteGameController final : public Engine::Component, public Controller::ICompletionScreen {
public:
    CompleteGameController() = default;
    CompleteGameController(const CompleteGameController&) = delete;

    static constexpr float WidenDuration = 0.5f;
    static constexpr float WideFieldOfView = 50.0f;
    static constexpr float AutoRotateDelay = 3.0f;

    /// The completion screen of the current game scene, or null.
    static CompleteGameController* Instance() { return _instance.Get(); }

    Engine::Ref<Engine::Camera> modelZoneCamera;
    Engine::Ref<UI::TimerComponent> timer;
    Engine::Ref<Toolkit::PreviewRotation> previewRotation;
    Engine::Ref<CompleteGameView> view;
    Engine::Ref<CompleteGameViewAnimator> viewAnimator;
    std::vector<Engine::Ref<Engine::ParticleSystem>> endGameParticles;

    /// Called once by the game controller with the reward, whether the x2 offer is made and whether the time is a
    /// record.
    void StartEndGame(int rewardValue, bool showDoubleReward, bool isNewRecord) override;
    /// The doubled amount on the merged badge.
    void UpdateMergedRewardAmount(int amount) override;

    bool Started() const { return _started; }
    bool ShowDoubleReward() const { return showDoubleReward; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine EndGameRoutine();
    void OnAdvertisementViewed();

    static inline Engine::Ref<CompleteGameController> _instance;
    bool showDoubleReward = false;
    bool _started = false;
    Engine::SubscriptionId _viewedSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::Complete
