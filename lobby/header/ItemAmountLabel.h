#pragma once
// A label that shows how many of one item (coins, gems) the player holds and follows every change.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Text;
}

namespace Kestrum::ApplicationState::LobbyState::Header {

class ItemAmountLabel final : public Engine::Component {
public:
    std::int32_t itemId = 0;
    Engine::Ref<Engine::Text> label;

    /// The amount held now; 0 when the item is absent or has no amount.
    std::int32_t Amount() const;

    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    Engine::SubscriptionId _subscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Header
