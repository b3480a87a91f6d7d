#pragma once
// The words under an item on a shop card: the amount of a currency ("1500"), the name of a model.
#include "application/itemviews/BaseItemEntityViewComponent.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Text;
}
namespace Kestrum::Infrastructure::Localization {
class LocalizeText;
}

namespace Kestrum::ApplicationState::LobbyState::Shop {

class ShopItemCaption final : public Infrastructure::ItemViews::BaseItemEntityViewComponent {
public:
    Engine::Ref<Engine::Text> amountLabel;
    Engine::Ref<Infrastructure::Localization::LocalizeText> nameLabel;

    void UpdateView(const Infrastructure::ItemEntities::ItemEntity& item) override;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
