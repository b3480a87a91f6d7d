#pragma once
// The picture of an item on a shop card: the coin and the gem are drawn from shapes, a model shows
// its icon ("ItemsIcons/<id>").
#include "application/itemviews/BaseItemEntityViewComponent.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class GameObject;
class Image;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Shop {

class ShopItemPicture final : public Infrastructure::ItemViews::BaseItemEntityViewComponent {
public:
    Engine::Ref<Engine::GameObject> coin;
    Engine::Ref<Engine::GameObject> gem;
    Engine::Ref<Engine::Image> icon;

    void UpdateView(const Infrastructure::ItemEntities::ItemEntity& item) override;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
