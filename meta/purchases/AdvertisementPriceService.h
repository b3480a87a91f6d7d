/*
 * Declares the video-count service, which holds one stored map for all offers and reaches it
 * through a single provider for both reading and saving.
 */
#pragma once
// The pending video counts under "AdvertisementPendingPayments" in the local store.
#include "meta/purchases/AdvertisementPendingPayments.h"
#include "meta/purchases/IAdvertisementPriceService.h"
#include "persistence/storage/StoredObjectProvider.h"

namespace Kestrum::Meta::Purchases {

class AdvertisementPriceService final : public IAdvertisementPriceService {
public:
    // Saved counts are found by this exact text; after a change, offers in progress would start
    // again from their full price.
    static constexpr const char* DataKey = "AdvertisementPendingPayments";

    AdvertisementPriceService(Infrastructure::Storage::IDataStorageService& dataStorageService,
                              const Infrastructure::Serialization::IJsonConverter& jsonConverter);

    std::int32_t GetViewsLeft(const std::string& id, const AdvertisementPrice& price) override;
    void SetViewsLeft(const std::string& id, std::int32_t viewsLeft) override;

private:
    Infrastructure::Storage::StoredObjectProvider<AdvertisementPendingPayments> _pendingPayments;
};

}  // namespace Kestrum::Meta::Purchases
