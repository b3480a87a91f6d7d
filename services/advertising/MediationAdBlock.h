#pragma once
// One full-screen format of the mediation SDK (interstitial or rewarded video): it shows the ad,
// keeps the pending show's callbacks and turns the SDK's callbacks into the game's results.
// The SDK raises its callbacks on its own thread; everything the block passes on (its events and
// the show's result) goes through the main-thread dispatcher, in the order the SDK raised it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "services/advertising/AdTypes.h"
#include "services/advertising/network/AdFormat.h"

namespace Kestrum::Meta::Advertising {

namespace Network {
class AdNetwork;
}

class MediationAdBlock {
public:
    MediationAdBlock(Network::AdNetwork& manager, Network::AdFormat adType, AdTypeKestrum gameType);
    /// Takes the block's callbacks off the SDK.
    virtual ~MediationAdBlock();
    MediationAdBlock(const MediationAdBlock&) = delete;
    MediationAdBlock& operator=(const MediationAdBlock&) = delete;

    Engine::Event<AdTypeKestrum> OnAdLoaded;
    Engine::Event<AdTypeKestrum> OnAdLoadFailed;
    Engine::Event<AdTypeKestrum> OnAdShowed;
    Engine::Event<AdTypeKestrum> OnAdShowFailed;

    /// Stores the callbacks and shows a ready ad (true); without one, `onFailed(Loading)` runs at once (false).
    virtual bool TryShow(std::function<void(bool aborted)> onSuccess, std::function<void(AdFailTypeKestrum)> onFailed);
    virtual void ManualLoadAd();
    bool IsReady() const;

protected:
    /// Queues the show's result; the first one to run reaches the caller, later ones are dropped.
    void CompleteSuccess(bool aborted);
    void CompleteFailure(AdFailTypeKestrum failure);
    /// Queues raising one of the block's events.
    void RaiseOnMain(Engine::Event<AdTypeKestrum> MediationAdBlock::*event);

    Network::AdNetwork& _manager;
    Network::AdFormat _adType;
    AdTypeKestrum _gameType;

private:
    std::function<void(bool)> _onSuccess;
    std::function<void(AdFailTypeKestrum)> _onFailed;
    /// Queued work of a block that is gone does nothing.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Kestrum::Meta::Advertising
