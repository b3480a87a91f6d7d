/*
 * Links the item storage to a view callback: a change event or a direct Refresh reads the record,
 * the factory builds an entity from it, and the callback receives that entity. The manager and
 * factory are held by reference and must outlive the presenter.
 */
#include "application/itemviews/StoragedItemEntityPresenter.h"

#include "persistence/itementities/IItemEntityFactory.h"
#include "persistence/itementities/ItemEntity.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ItemParameters.h"

namespace Kestrum::Infrastructure::ItemViews {

StoragedItemEntityPresenter::StoragedItemEntityPresenter(std::int32_t itemId, Items::IItemsManager& itemsManager,
                                                         const ItemEntities::IItemEntityFactory& factory,
                                                         ViewUpdate updateView)
    : _itemId(itemId), _itemsManager(itemsManager), _factory(factory), _updateView(std::move(updateView)) {
    _subscription = _itemsManager.ItemChangedEvent().Subscribe([this](std::int32_t id) {
        if (id == _itemId) Refresh();
    });
    // The callback can run here, before the constructor returns, so whatever it uses must be ready
    // beforehand.
    Refresh();
}

StoragedItemEntityPresenter::~StoragedItemEntityPresenter() {
    // The handler captured this, so it must be removed before the object goes.
    _itemsManager.ItemChangedEvent().Unsubscribe(_subscription);
}

void StoragedItemEntityPresenter::Refresh() {
    Items::ItemParameters record;
    if (!_itemsManager.TryGetItemModel(_itemId, record)) return;
    if (_updateView) _updateView(_factory.GetItemEntity(record));
}

}  // namespace Kestrum::Infrastructure::ItemViews
