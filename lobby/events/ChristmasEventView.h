#pragma once
// The event's lobby button, the scene's single one. Locked: the models still needed on a progress
// bar, and a tooltip on a press. Unlocked: the time left to the gift in play, or a bouncing
// notification (and, the first time, a pointer) once it can be claimed; a press opens the info window.
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace Kestrum::Engine {
class Button;
class GameObject;
class Image;
}  // namespace Kestrum::Engine
namespace Kestrum::Toolkit {
class ProgressBarView;
class TimerView;
class TooltipView;
}  // namespace Kestrum::Toolkit
namespace Kestrum::Features::ChristmasEvent {
class IChristmasEventService;
}

namespace Kestrum::ApplicationState::LobbyState::Events {

class ChristmasEventView final : public Engine::Component {
public:
    enum class State { Disabled, Locked, Unlocked };

    Engine::Ref<Toolkit::ProgressBarView> progressBarView;
    Engine::Ref<Toolkit::TimerView> timerView;
    Engine::Ref<Engine::Button> mainButton;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Toolkit::TooltipView> tooltipView;
    /// The notification badge; it bounces while active.
    Engine::Ref<Engine::GameObject> notifyContainer;
    /// The pointer shown the first time a gift can be claimed; it bounces while active.
    Engine::Ref<Engine::GameObject> firstOpenTutorial;
    std::shared_ptr<Engine::Sprite> lockSprite;
    std::shared_ptr<Engine::Sprite> unlockSprite;

    /// The scene's view, or null.
    static ChristmasEventView* Instance() { return _instance; }
    State CurrentState() const { return _state; }
    /// While the event is on: the info window when unlocked, else the unlock tooltip. Answers whether it is on.
    bool TryOpenInfo();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ChooseState();
    void SetLocked();
    void SetUnlocked();
    void SetDisabled();
    void ShowTooltip();
    void OpenInfo();
    void OnMainButton();
    void ListenToHandler();
    void DropHandlerListeners();
    void SetNotification(bool on);
    void SetPointer(bool on);

    Features::ChristmasEvent::IChristmasEventService* _service = nullptr;
    State _state = State::Disabled;
    Engine::SubscriptionId _clickSubscription = 0;
    Engine::SubscriptionId _claimedSubscription = 0;
    Engine::SubscriptionId _tickSubscription = 0;
    Engine::SubscriptionId _completedSubscription = 0;
    static inline ChristmasEventView* _instance = nullptr;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Events
