#pragma once
// Keeps the authored offers, re-checks their conditions every 30 frames and after each completed
// purchase, and starts cooldowns when an offer is bought.
#include <map>
#include <memory>
#include <set>

#include "application/time/IScheduler.h"
#include "meta/offers/ICooldownService.h"
#include "meta/offers/IOffersService.h"
#include "meta/purchases/IPurchasesService.h"

namespace Kestrum::Meta::Offers {

class OffersService final : public IOffersService {
public:
    static constexpr std::int32_t ActiveUpdateInterval = 30;

    /// Offer ids must be unique across the groups (std::invalid_argument otherwise).
    OffersService(std::vector<OfferGroupModel> offerGroups, Purchases::IPurchasesService& purchasesService,
                  ICooldownService& cooldownService, Infrastructure::Time::IScheduler& scheduler);
    OffersService(const OffersService&) = delete;
    OffersService& operator=(const OffersService&) = delete;

    Engine::Event<std::string, const OfferModel&>& OfferStateChangedEvent() override { return _offerStateChangedEvent; }
    Engine::Event<std::string, const OfferModel&>& OfferActiveChangedEvent() override {
        return _offerActiveChangedEvent;
    }
    const OfferModel* GetById(const std::string& offerId) const override;
    bool TryGetById(const std::string& offerId, OfferModel& offer) const override;
    const OfferModel* GetByName(const std::string& name) const override;
    std::vector<OfferGroupModel> GetActualOffers() const override;
    std::optional<Infrastructure::Values::DateTime> GetAvailableTime(const std::string& id) const override;
    bool IsOfferAvailable(const std::string& id) const override;

    /// One frame: every ActiveUpdateInterval-th call re-checks the conditions (the first at once).
    void Tick();

private:
    static bool IsActive(const OfferModel& offer);
    void UpdateActiveOffers();
    void OnPurchaseSuccess(bool finalized, const std::string& offerId);
    void OnCooldownExpired(const std::string& offerId);

    std::vector<OfferGroupModel> _offerGroups;
    std::map<std::string, OfferModel> _offers;
    std::set<std::string> _inactiveOffers;
    std::int32_t _activeUpdateCounter = 0;
    Purchases::IPurchasesService& _purchasesService;
    ICooldownService& _cooldownService;
    Infrastructure::Time::IScheduler& _scheduler;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Engine::Event<std::string, const OfferModel&> _offerStateChangedEvent;
    Engine::Event<std::string, const OfferModel&> _offerActiveChangedEvent;
};

}  // namespace Kestrum::Meta::Offers
