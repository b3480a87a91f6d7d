#pragma once
// The banner block of the lobby's main screen: a free-coins button that opens the shop at its
// coins. It shows while the shop's free coin pack (the offer named "coins_pack_free") can be taken
// and the player has completed enough models, and looks again whenever that offer's cooldown
// starts or ends.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
}

namespace Kestrum::ApplicationState::LobbyState::Screens {

class BannersUI final : public Engine::Component {
public:
    static constexpr const char* FreeCoinsOfferName = "coins_pack_free";

    Engine::Ref<Engine::Button> freeCoinsButton;
    std::int32_t freeCoinsEnableModelsCount = 4;

    /// Shows or hides the button by the pack's availability and the completed models.
    void UpdateVisibility();

    void Start() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionId _clickSubscription = 0;
    Engine::SubscriptionId _stateSubscription = 0;
    Engine::SubscriptionId _activeSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Screens
