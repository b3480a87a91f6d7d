#pragma once
// The lobby's daily reward button: shown while its marathon can be played, with a bouncing
// notification while a day can be claimed (free or by video); a click opens the marathon window
// once the lobby tutorial is complete.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "lobby/screens/PromotionalWindows.h"

namespace Kestrum::Engine {
class Button;
class GameObject;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Events {

class DailyMarathonButton final : public Engine::Component {
public:
    /// Seconds of real time between refreshes while shown.
    static constexpr float TimeBetweenUpdate = 1.0f;

    std::int32_t marathonId = Screens::PromotionalWindows::NewbeeMarathonId;
    Engine::Ref<Engine::Button> button;
    /// The notification badge; it bounces while active.
    Engine::Ref<Engine::GameObject> notifyContainer;

    void Refresh();
    /// Opens the marathon window (when the lobby tutorial is complete); answers whether it opened.
    static bool OpenWindow();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionId _clickSubscription = 0;
    Engine::SubscriptionId _marathonSubscription = 0;
    float _sinceUpdate = 0.0f;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Events
