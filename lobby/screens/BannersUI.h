#pragma once
// The banner block of the lobby's main screen: a free-coins button that opens the shop. It shows
// only while the shop's free coin pack is available to a player with enough completed models;
// until the shop has that pack it stays hidden.
#include <cstdint>
#include <functional>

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

    /// Whether the free coin pack can be taken now; none while the shop has no such pack.
    static inline std::function<bool()> isFreeCoinsOfferAvailable;

    /// Shows or hides the button by the pack's availability and the completed models.
    void UpdateVisibility();

    void Start() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionId _clickSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Screens
