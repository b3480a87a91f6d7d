#pragma once
// Keeps an item's view up to date with the stored item: refreshes at once and on every change
// of that item; an item not in the storage leaves the view as it is.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"

namespace Kestrum::Infrastructure::Items {
class IItemsManager;
}
namespace Kestrum::Infrastructure::ItemEntities {
class IItemEntityFactory;
class ItemEntity;
}  // namespace Kestrum::Infrastructure::ItemEntities

namespace Kestrum::Infrastructure::ItemViews {

class StoragedItemEntityPresenter {
public:
    using ViewUpdate = std::function<void(const ItemEntities::ItemEntity&)>;

    StoragedItemEntityPresenter(std::int32_t itemId, Items::IItemsManager& itemsManager,
                                const ItemEntities::IItemEntityFactory& factory, ViewUpdate updateView);
    ~StoragedItemEntityPresenter();
    StoragedItemEntityPresenter(const StoragedItemEntityPresenter&) = delete;
    StoragedItemEntityPresenter& operator=(const StoragedItemEntityPresenter&) = delete;

    void Refresh();

private:
    std::int32_t _itemId;
    Items::IItemsManager& _itemsManager;
    const ItemEntities::IItemEntityFactory& _factory;
    ViewUpdate _updateView;
    Engine::SubscriptionId _subscription = 0;
};

}  // namespace Kestrum::Infrastructure::ItemViews
