/*
 * Shows the held amount of one item and redraws it when the items manager reports a change to that
 * item. Start subscribes and draws once, with the itemId and label set by then, and OnDestroy ends
 * the subscription.
 */
#include "lobby/header/ItemAmountLabel.h"

#include "application/links/Links.h"
#include "engine/ui/Text.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/IItemsManager.h"

namespace Kestrum::ApplicationState::LobbyState::Header {

using Infrastructure::Items::IItemsManager;
using Infrastructure::Links::FindLink;

std::int32_t ItemAmountLabel::Amount() const {
    auto* items = FindLink<IItemsManager>();
    Infrastructure::Items::ItemParameters item;
    if (!items || !items->TryGetItemModel(itemId, item)) return 0;
    auto amount = item.Get<Infrastructure::Items::AmountParameter>(Infrastructure::Items::ItemParameterType::Amount);
    return amount ? amount->Count() : 0;
}

void ItemAmountLabel::Start() {
    if (auto* items = FindLink<IItemsManager>()) {
        Engine::Ref<ItemAmountLabel> self(this);
        // The event carries the id of the changed item, so changes to others are passed over
        // without a redraw.
        _subscription = items->ItemChangedEvent().Subscribe([self](std::int32_t id) {
            if (self && id == self->itemId) self->Refresh();
        });
    }
    Refresh();
}

void ItemAmountLabel::OnDestroy() {
    // The manager is looked up again, so one that has gone is skipped; a subscription of 0 means
    // there is nothing to end.
    if (auto* items = FindLink<IItemsManager>(); items && _subscription)
        items->ItemChangedEvent().Unsubscribe(_subscription);
    _subscription = 0;
}

void ItemAmountLabel::Refresh() {
    if (label) label->SetText(std::to_string(Amount()));
}

}  // namespace Kestrum::ApplicationState::LobbyState::Header
