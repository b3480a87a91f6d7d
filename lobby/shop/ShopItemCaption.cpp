/*
 * Shows either an item's amount or its localized name, never both. Both label objects are switched
 * on or off at each update, so a view given another item does not keep the old words.
 */
#include "lobby/shop/ShopItemCaption.h"

#include <string>

#include "application/localization/LocalizeText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "persistence/itementities/AmountParameterComponent.h"
#include "persistence/itementities/ItemEntity.h"
#include "persistence/itementities/VisualParameterComponent.h"

namespace Kestrum::ApplicationState::LobbyState::Shop {

void ShopItemCaption::UpdateView(const Infrastructure::ItemEntities::ItemEntity& item) {
    const auto* amount = item.GetComponent<Infrastructure::ItemEntities::AmountParameterComponent>();
    if (amountLabel) {
        // Having the parameter is what counts, not its value: an amount of 0 is still shown.
        amountLabel->gameObject().SetActive(amount != nullptr);
        if (amount) amountLabel->SetText(std::to_string(amount->Get()));
    }
    if (nameLabel) {
        const auto* visual = item.GetComponent<Infrastructure::ItemEntities::VisualParameterComponent>();
        const auto key = visual ? visual->GetNameLKey() : std::nullopt;
        // The name appears only for an item that has no amount and does have a name key.
        nameLabel->gameObject().SetActive(!amount && key.has_value());
        if (!amount && key) nameLabel->Localize(*key);
    }
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shop
