/*
 * Sends a rating through the platform's review flow and falls back to opening the store page when
 * that reports false; the caller's callback runs last in both cases.
 */
#include "meta/rate/BaseRateMechanics.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace Kestrum::Meta::Rate {

void BaseRateMechanics::Rate(std::function<void()> callback) {
    TryRateNative([this, callback = std::move(callback)](bool rated) {
        if (!rated) RateInStore();
        if (callback) callback();
    });
}

void BaseRateMechanics::RateInStore() {
    const std::string url = StoreRateURL();
    Engine::Log::Info("[GameRate] Open store URL: {0}", url);
    if (!url.empty()) Engine::Application::OpenURL(url);
}

}  // namespace Kestrum::Meta::Rate
