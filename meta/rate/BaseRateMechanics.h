#pragma once
// How a rating reaches the store: the store's own review flow where the platform has one, and
// the game's store page otherwise.
#include <functional>
#include <string>

namespace Kestrum::Meta::Rate {

class BaseRateMechanics {
public:
    virtual ~BaseRateMechanics() = default;
    /// Tries the review flow; when it could not run, opens the store page. Then `callback`.
    virtual void Rate(std::function<void()> callback);
    /// The game's page in the store.
    virtual std::string StoreRateURL() const = 0;
    /// Runs the platform's review flow; `callback(false)` when there is none or it failed.
    virtual void TryRateNative(std::function<void(bool)> callback) = 0;
    /// The mechanics' name for the log.
    virtual std::string Name() const = 0;
    void RateInStore();
};

}  // namespace Kestrum::Meta::Rate
