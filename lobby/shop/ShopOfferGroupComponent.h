#pragma once
// A group's container in the shop: where its offer cards go, and the name by which the shop can
// scroll to it ("Coins", "Gems").
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::ApplicationState::LobbyState::Shop {

class ShopOfferGroupComponent final : public Engine::Component {
public:
    /// The offer cards are made under it.
    Engine::Ref<Engine::RectTransform> _contentParent;
    /// Empty: the shop can't scroll to the group.
    std::string _scrollTargetName;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
