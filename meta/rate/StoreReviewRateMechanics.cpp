#include "meta/rate/StoreReviewRateMechanics.h"

#include "engine/core/Log.h"

namespace Kestrum::Meta::Rate {

void StoreReviewRateMechanics::TryRateNative(std::function<void(bool)> callback) {
    // No platform here has an in-app review flow to request.
    Engine::Log::Info("[GameRate] The in-app review is not available on this platform");
    if (callback) callback(false);
}

}  // namespace Kestrum::Meta::Rate
