#pragma once
// The shop screen as a scene builder, and the templates of its groups and offer cards by the
// names the store gives as their views: groups "Special", "Coins", "Gems", "Models"; cards
// "OfferCard" (one item in a row), "OfferCardWide" (a bundle of up to four items) and
// "OfferCardBundle" (a wide card that opens the main screen after the purchase, to show the
// models bought).
#include <map>
#include <string>

#include "lobby/factory/LobbyTemplate.h"

namespace Kestrum::Engine {
class Button;
class Image;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Builders {

Engine::GameObject* BuildShopScreen(Engine::Transform* parent);
const std::map<std::string, Factory::LobbyTemplate>& ShopViewTemplates();
/// Makes `face` a button that opens the shop at the group `scrollToObject` ("Coins", "Gems";
/// empty: at the top).
Engine::Button* OpenShopButton(Engine::Image& face, const std::string& scrollToObject);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
