#pragma once
// Button actions that open the shop: at its top, at the gems or at the coins. They do nothing
// until the lobby tutorial is complete.
#include <string>

#include "engine/scene/Component.h"

namespace Kestrum::ApplicationState::LobbyState::Shop {

class OpenShop final : public Engine::Component {
public:
    static constexpr const char* GemsGroup = "Gems";
    static constexpr const char* CoinsGroup = "Coins";

    void OpenShopAction() { Open(""); }
    void OpenShopGemsAction() { Open(GemsGroup); }
    void OpenShopCoinsAction() { Open(CoinsGroup); }

private:
    static void Open(const std::string& scrollToObject);
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
