#pragma once
// Turns the authored store into offer groups, leaving out (with an error line) every offer that
// must not be sold: an unknown item, a negative amount, a price of nothing, an unreadable field,
// a repeated id.
//
//   {"View": "Coins", "Configs": [{
//       "Id": 1101, "View": "OfferCard", "Name": "coins_pack_free",    // "Name": optional
//       "Items": [{"Id": 10001, "Amount": 500}],                      // a model: just its "Id"
//       "Price": {"Type": "Advertisement", "ViewsPrice": 3},          // or {"Type": "Item", "ItemCost": {...}}
//       "Conditions": [{"Type": "Own", "ItemId": 60003, "ShouldOwn": false},
//                      {"Type": "Time", "Start": "2026-12-01T00:00:00Z", "End": "2027-01-08T00:00:00Z"}],
//       "Cooldown": 3600}]}                                           // seconds; absent: none
#include <cstdint>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "meta/offers/OfferGroupModel.h"
#include "persistence/itemconfigs/IItemVisualParameters.h"
#include "persistence/items/IItemsManager.h"

namespace Kestrum::Meta::Offers {

class OfferConfigReader {
public:
    using KnownItem = std::function<bool(std::int32_t itemId)>;

    OfferConfigReader(const Infrastructure::Items::IItemsManager& itemsManager, KnownItem isKnownItem)
        : _itemsManager(itemsManager), _isKnownItem(std::move(isKnownItem)) {}

    /// The items the game has a look for in `visuals` (null: none): the only items a store may sell.
    static KnownItem ItemsWithALook(std::shared_ptr<const Infrastructure::ItemConfigs::IItemVisualParameters> visuals);

    /// The groups in order; a group whose offers were all left out stays, empty.
    std::vector<OfferGroupModel> Read(const nlohmann::json& groups) const;

private:
    /// The offer, or an exception whose text says what is wrong with it.
    OfferModel ReadOffer(const nlohmann::json& config) const;
    Infrastructure::Items::ItemParameters ReadItem(const nlohmann::json& item) const;
    std::shared_ptr<const Condition> ReadCondition(const nlohmann::json& condition) const;
    std::shared_ptr<const Purchases::Price> ReadPrice(const nlohmann::json& price) const;

    const Infrastructure::Items::IItemsManager& _itemsManager;
    KnownItem _isKnownItem;
};

}  // namespace Kestrum::Meta::Offers
