#pragma once
// Met when owning the item matches what is asked ("Own"): a starter pack only for those without it.
#include <cstdint>

#include "meta/offers/Condition.h"
#include "persistence/items/IItemsManager.h"

namespace Kestrum::Meta::Offers {

class OwnCondition final : public Condition {
public:
    OwnCondition(const Infrastructure::Items::IItemsManager& itemsManager, std::int32_t itemId, bool shouldOwn)
        : _itemsManager(itemsManager), _itemId(itemId), _shouldOwn(shouldOwn) {}
    bool Check() const override { return _itemsManager.HasItem(_itemId) == _shouldOwn; }

private:
    const Infrastructure::Items::IItemsManager& _itemsManager;
    std::int32_t _itemId;
    bool _shouldOwn;
};

}  // namespace Kestrum::Meta::Offers
