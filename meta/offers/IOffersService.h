#pragma once
// The offers of the shop: which are shown, which can be bought now, and when that changes.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "meta/offers/OfferGroupModel.h"

namespace Kestrum::Meta::Offers {

class IOffersService {
public:
    virtual ~IOffersService() = default;
    /// The offer's cooldown started or ended.
    virtual Engine::Event<std::string, const OfferModel&>& OfferStateChangedEvent() = 0;
    /// The offer's conditions changed between met and not met.
    virtual Engine::Event<std::string, const OfferModel&>& OfferActiveChangedEvent() = 0;
    virtual const OfferModel* GetById(const std::string& offerId) const = 0;
    virtual bool TryGetById(const std::string& offerId, OfferModel& offer) const = 0;
    /// The offer authored under `name`, or null.
    virtual const OfferModel* GetByName(const std::string& name) const = 0;
    /// The groups with only their active offers (those on cooldown included); empty groups left out.
    virtual std::vector<OfferGroupModel> GetActualOffers() const = 0;
    /// The end of the offer's cooldown, or none.
    virtual std::optional<Infrastructure::Values::DateTime> GetAvailableTime(const std::string& id) const = 0;
    /// Known, not on cooldown, and every condition holds now.
    virtual bool IsOfferAvailable(const std::string& id) const = 0;
};

}  // namespace Kestrum::Meta::Offers
