#pragma once
// One offer as the shop sells it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/offers/Condition.h"
#include "meta/purchases/Price.h"
#include "persistence/items/ItemParameters.h"
#include "persistence/values/DateTime.h"

namespace Kestrum::Meta::Offers {

struct OfferModel {
    /// The offer configuration's resource id as a decimal number.
    std::string Id;
    /// The name other screens know the offer by ("coins_pack_free"); empty for most offers.
    std::string Name;
    /// The name of the card template the shop shows it with.
    std::string View;
    std::shared_ptr<const Purchases::Price> Price;
    /// What the buyer receives.
    std::vector<Infrastructure::Items::ItemParameters> Items;
    std::vector<std::shared_ptr<const Condition>> Conditions;
    /// Set after a completed purchase; none for offers that can be bought again at once.
    std::optional<Infrastructure::Values::TimeSpan> Cooldown;
};

}  // namespace Kestrum::Meta::Offers
