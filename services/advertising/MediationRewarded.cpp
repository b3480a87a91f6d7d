/*
 * Maps the SDK's rewarded video callbacks to queued events and show results, with the outcome
 * decided by whether the reward or the close is reported first.
 */
#include "services/advertising/MediationRewarded.h"

#include "engine/core/Log.h"
#include "services/advertising/network/AdNetwork.h"

namespace Kestrum::Meta::Advertising {

MediationRewarded::MediationRewarded(Network::AdNetwork& manager)
    : MediationAdBlock(manager, Network::AdFormat::Rewarded, AdTypeKestrum::RewardedVideo) {
    auto& callbacks = manager.Callbacks(Network::AdFormat::Rewarded);
    callbacks.loaded = [this] { RaiseOnMain(&MediationAdBlock::OnAdLoaded); };
    // Being on screen settles nothing yet, so only the event is raised and the caller's callbacks
    // stay stored.
    callbacks.shown = [this] { RaiseOnMain(&MediationAdBlock::OnAdShowed); };
    // Shown, completed, closed gives onSuccess(false) once; shown, closed gives onSuccess(true),
    // so callers must check the flag before granting a reward.
    callbacks.completed = [this] { CompleteSuccess(false); };
    // After "completed" the show's result has been given, so this one is dropped.
    callbacks.closed = [this] { CompleteSuccess(true); };
    callbacks.loadFailed = [this](int, const std::string& message) {
        RaiseOnMain(&MediationAdBlock::OnAdLoadFailed);
        Engine::Log::Warning("Failed to load Rewarded Ad. {0}", message);
        CompleteFailure(AdFailTypeKestrum::Loading);
    };
    callbacks.showFailed = [this](const std::string& message) {
        RaiseOnMain(&MediationAdBlock::OnAdShowFailed);
        Engine::Log::Warning("Failed to show Rewarded Ad. {0}", message);
        CompleteFailure(AdFailTypeKestrum::Error);
    };
}

}  // namespace Kestrum::Meta::Advertising
