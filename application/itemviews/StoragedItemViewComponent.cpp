/*
 * Connects a stored item to its view for the component's lifetime. Awake builds the presenter,
 * which fills the view at once, and OnDestroy drops it, which ends the subscription. The item id
 * is read in Awake, so setting it later does not redirect a running presenter.
 */
#include "application/itemviews/StoragedItemViewComponent.h"

#include "application/services/ServicesProvider.h"
#include "persistence/itementities/IItemEntityFactory.h"
#include "persistence/items/IItemsManager.h"

namespace Kestrum::Infrastructure::ItemViews {

void StoragedItemViewComponent::Awake() {
    auto* itemsManager = Services::ServicesProvider::RequireService<Items::IItemsManager>("StoragedItemViewComponent");
    auto* factory =
        Services::ServicesProvider::RequireService<ItemEntities::IItemEntityFactory>("StoragedItemViewComponent");
    if (!itemsManager || !factory) return;
    // The callback captures its own copy of the reference rather than this, and tests it on each
    // call.
    Engine::Ref<ItemEntityViewComponent> view = _entityViewComponent;
    _presenter = std::make_unique<StoragedItemEntityPresenter>(itemId, *itemsManager, *factory,
                                                               [view](const ItemEntities::ItemEntity& item) {
                                                                   if (view) view->UpdateView(item);
                                                               });
}

void StoragedItemViewComponent::OnDestroy() { _presenter.reset(); }

}  // namespace Kestrum::Infrastructure::ItemViews
