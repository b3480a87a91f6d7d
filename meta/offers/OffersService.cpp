/*
 * Holds the offers twice: _offerGroups keeps the display order, and _offers finds an offer by id.
 * _inactiveOffers remembers which offers failed their conditions at the last check, and
 * UpdateActiveOffers compares against it to raise an event only on a change. Ticks and completed
 * purchases lead to that check, while cooldowns live in the cooldown service, whose expiry is
 * passed on as a state change. GetActualOffers answers from the remembered set, whereas
 * IsOfferAvailable evaluates the conditions anew.
 */
#include "meta/offers/OffersService.h"

#include <stdexcept>

namespace Kestrum::Meta::Offers {

OffersService::OffersService(std::vector<OfferGroupModel> offerGroups, Purchases::IPurchasesService& purchasesService,
                             ICooldownService& cooldownService, Infrastructure::Time::IScheduler& scheduler)
    : _offerGroups(std::move(offerGroups)),
      _purchasesService(purchasesService),
      _cooldownService(cooldownService),
      _scheduler(scheduler) {
    for (const auto& group : _offerGroups)
        for (const auto& offer : group.Offers)
            if (!_offers.emplace(offer.Id, offer).second)
                throw std::invalid_argument("Two offers have the id " + offer.Id);
    // The handlers hold only a weak token: at exit the scheduler and the purchases service may go
    // before or after this service, so the destructor must not reach into them.
    std::weak_ptr<bool> alive = _alive;
    _purchasesService.PurchaseSuccessEvent().Subscribe([this, alive](bool finalized, const std::string& id) {
        if (!alive.expired()) OnPurchaseSuccess(finalized, id);
    });
    _cooldownService.CooldownExpiredEvent().Subscribe([this, alive](const std::string& id) {
        if (!alive.expired()) OnCooldownExpired(id);
    });
    _scheduler.SubscribeTick([this, alive](float) {
        if (!alive.expired()) Tick();
    });
    // Fills _inactiveOffers before the first query; without it GetActualOffers would show every
    // offer until the first tick.
    UpdateActiveOffers();
}

// The pointer stays valid as long as the service does, because _offers is not changed after
// construction.
const OfferModel* OffersService::GetById(const std::string& offerId) const {
    auto found = _offers.find(offerId);
    return found == _offers.end() ? nullptr : &found->second;
}

bool OffersService::TryGetById(const std::string& offerId, OfferModel& offer) const {
    const OfferModel* found = GetById(offerId);
    if (found) offer = *found;
    return found != nullptr;
}

const OfferModel* OffersService::GetByName(const std::string& name) const {
    // Unnamed offers have an empty Name, so an empty search would otherwise return the first of
    // them.
    if (name.empty()) return nullptr;
    for (const auto& [id, offer] : _offers)
        if (offer.Name == name) return &offer;
    return nullptr;
}

std::vector<OfferGroupModel> OffersService::GetActualOffers() const {
    std::vector<OfferGroupModel> groups;
    for (const auto& group : _offerGroups) {
        OfferGroupModel actual{group.View, {}};
        for (const auto& offer : group.Offers)
            if (!_inactiveOffers.contains(offer.Id)) actual.Offers.push_back(offer);
        if (!actual.Offers.empty()) groups.push_back(std::move(actual));
    }
    return groups;
}

std::optional<Infrastructure::Values::DateTime> OffersService::GetAvailableTime(const std::string& id) const {
    return _cooldownService.GetCooldown(id);
}

bool OffersService::IsOfferAvailable(const std::string& id) const {
    const OfferModel* offer = GetById(id);
    return offer && !_cooldownService.GetCooldown(id) && IsActive(*offer);
}

void OffersService::Tick() {
    // The counter starts at 0, so the first call gets -1 and checks at once. Set to 30, it then
    // reaches 0 on the 30th call after that.
    if (--_activeUpdateCounter > 0) return;
    _activeUpdateCounter = ActiveUpdateInterval;
    UpdateActiveOffers();
}

// An offer without conditions is active.
bool OffersService::IsActive(const OfferModel& offer) {
    for (const auto& condition : offer.Conditions)
        if (!condition->Check()) return false;
    return true;
}

void OffersService::UpdateActiveOffers() {
    for (const auto& [id, offer] : _offers) {
        const bool active = IsActive(offer);
        const bool knownInactive = _inactiveOffers.contains(id);
        // Equal means nothing changed: active and not in the set, or inactive and in it.
        if (active == !knownInactive) continue;
        if (active)
            _inactiveOffers.erase(id);
        else
            _inactiveOffers.insert(id);
        // Raised after the set is updated, so a handler calling GetActualOffers already sees this
        // offer's new state.
        _offerActiveChangedEvent.Raise(id, offer);
    }
}

void OffersService::OnPurchaseSuccess(bool finalized, const std::string& offerId) {
    const OfferModel* offer = GetById(offerId);
    if (!finalized || !offer) return;
    if (offer->Cooldown) {
        // The cooldown must be stored before the event, so that handlers asking GetAvailableTime
        // get the new end.
        _cooldownService.SetCooldown(offerId, *offer->Cooldown);
        _offerStateChangedEvent.Raise(offerId, *offer);
    }
    // The purchase may have changed what the player owns, which an OwnCondition depends on; this
    // avoids waiting for the next periodic check.
    UpdateActiveOffers();
}

void OffersService::OnCooldownExpired(const std::string& offerId) {
    // An entry of an offer no longer sold still expires; nobody needs to hear of it.
    if (const OfferModel* offer = GetById(offerId)) _offerStateChangedEvent.Raise(offerId, *offer);
}

}  // namespace Kestrum::Meta::Offers
