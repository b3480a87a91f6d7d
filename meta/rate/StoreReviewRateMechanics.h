#pragma once
// The store's in-app review where the platform offers one. The desktop has none: the request
// fails at once and the store page (a setting, "Settings/ExternalLinks") opens instead.
#include "meta/rate/BaseRateMechanics.h"

namespace Kestrum::Meta::Rate {

class StoreReviewRateMechanics final : public BaseRateMechanics {
public:
    /// `storePage`: the address of the game's page in the store.
    explicit StoreReviewRateMechanics(std::string storePage) : _storePage(std::move(storePage)) {}

    std::string StoreRateURL() const override { return _storePage; }
    void TryRateNative(std::function<void(bool)> callback) override;
    std::string Name() const override { return "StoreReviewRateMechanics"; }

private:
    std::string _storePage;
};

}  // namespace Kestrum::Meta::Rate
