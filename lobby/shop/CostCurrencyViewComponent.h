#pragma once
// An item price on a shop card: the currency's picture and the amount.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Text;
}
namespace Kestrum::Infrastructure::ItemEntities {
class ItemEntity;
}

namespace Kestrum::ApplicationState::LobbyState::Shop {

class ShopItemPicture;

class CostCurrencyViewComponent final : public Engine::Component {
public:
    Engine::Ref<ShopItemPicture> _itemCurrencyImage;
    Engine::Ref<Engine::Text> _label;

    /// The cost's picture and its amount as a decimal number.
    void Show(const Infrastructure::ItemEntities::ItemEntity& cost);
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
