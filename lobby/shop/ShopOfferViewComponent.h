#pragma once
// One offer's card in the shop: what it gives, what it costs (or how long until it can be bought
// again) and the buy button.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "persistence/values/DateTime.h"

namespace Kestrum::Engine {
class Button;
}
namespace Kestrum::Infrastructure::ItemEntities {
class ItemEntity;
}
namespace Kestrum::Infrastructure::ItemViews {
class ItemEntityViewComponent;
}
namespace Kestrum::Toolkit {
class TimeLeftComponent;
}

namespace Kestrum::ApplicationState::LobbyState::Shop {

class CostViewComponent;
class ShopScreenView;

class ShopOfferViewComponent final : public Engine::Component {
public:
    /// Shows the offer's first item.
    Engine::Ref<Infrastructure::ItemViews::ItemEntityViewComponent> _itemViewComponent;
    /// A bundle's card shows its further items here, in order; slots without an item are hidden.
    std::vector<Engine::Ref<Infrastructure::ItemViews::ItemEntityViewComponent>> _moreItemViews;
    Engine::Ref<CostViewComponent> _costViewComponent;
    /// Counts down to the end of the cooldown in the price's place; optional.
    Engine::Ref<Toolkit::TimeLeftComponent> timeLeftComponent;
    /// After the offer is bought the lobby's main screen opens (a bundle's models are shown there).
    bool _mainScreenOnPurchase = false;
    Engine::Ref<Engine::Button> _buyButton;

    void UpdateView(ShopScreenView& screen, const std::string& id,
                    const std::vector<Infrastructure::ItemEntities::ItemEntity>& items);
    /// With an end time the countdown replaces the price until then; without one the price shows.
    void SetTimeLeft(const std::optional<Infrastructure::Values::DateTime>& endTime);
    /// A video price with `viewsLeft` videos still to watch.
    void UpdateCost(std::int32_t viewsLeft);
    void UpdateCost(const Infrastructure::ItemEntities::ItemEntity& itemCost);
    /// The buy button: asks the screen to buy this offer.
    void Process();

    const std::string& OfferId() const { return _id; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnPurchaseSuccess(bool finalized, const std::string& offerId);

    Engine::Ref<ShopScreenView> _screen;
    std::string _id;
    Engine::SubscriptionId _clickSubscription = 0;
    Engine::SubscriptionId _purchaseSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
