/*
 * Maps the SDK's interstitial callbacks to queued events and show results. Each handler that does
 * both queues the event first, so listeners hear of it before the show's caller gets the result.
 */
#include "services/advertising/MediationInterstitial.h"

#include "engine/core/Log.h"
#include "services/advertising/network/AdNetwork.h"

namespace Kestrum::Meta::Advertising {

MediationInterstitial::MediationInterstitial(Network::AdNetwork& manager)
    : MediationAdBlock(manager, Network::AdFormat::Interstitial, AdTypeKestrum::Interstitial) {
    auto& callbacks = manager.Callbacks(Network::AdFormat::Interstitial);
    callbacks.loaded = [this] { RaiseOnMain(&MediationAdBlock::OnAdLoaded); };
    // When no show is pending, the queued failure finds no stored callback and only the event has
    // an effect.
    callbacks.loadFailed = [this](int, const std::string& message) {
        RaiseOnMain(&MediationAdBlock::OnAdLoadFailed);
        Engine::Log::Warning("Failed to load Interstitial Ad. {0}", message);
        CompleteFailure(AdFailTypeKestrum::Loading);
    };
    callbacks.shown = [this] {
        RaiseOnMain(&MediationAdBlock::OnAdShowed);
        CompleteSuccess(false);
    };
    callbacks.showFailed = [this](const std::string& message) {
        RaiseOnMain(&MediationAdBlock::OnAdShowFailed);
        Engine::Log::Warning("Failed to show Interstitial Ad. {0}", message);
        CompleteFailure(AdFailTypeKestrum::Error);
    };
    // After "shown" has delivered success(false), this result is dropped; it reaches the caller as
    // aborted only if no result came before it.
    callbacks.closed = [this] { CompleteSuccess(true); };
}

}  // namespace Kestrum::Meta::Advertising
