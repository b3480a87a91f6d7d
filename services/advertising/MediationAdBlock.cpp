/*
 * Keeps one caller's pair of callbacks from TryShow until a result arrives. Results and events are
 * wrapped as queued actions, so the pair is emptied when the first result action runs, and a later
 * one finds nothing to call.
 */
#include "services/advertising/MediationAdBlock.h"

#include "services/advertising/MainThreadDispatcher.h"
#include "services/advertising/network/AdNetwork.h"

namespace Kestrum::Meta::Advertising {

MediationAdBlock::MediationAdBlock(Network::AdNetwork& manager, Network::AdFormat adType, AdTypeKestrum gameType)
    : _manager(manager), _adType(adType), _gameType(gameType) {}

// The SDK's callbacks capture this block, so they are cleared before the block goes.
MediationAdBlock::~MediationAdBlock() { _manager.Callbacks(_adType) = {}; }

bool MediationAdBlock::IsReady() const { return _manager.IsReady(_adType); }

bool MediationAdBlock::TryShow(std::function<void(bool)> onSuccess, std::function<void(AdFailTypeKestrum)> onFailed) {
    _onSuccess = std::move(onSuccess);
    _onFailed = std::move(onFailed);
    if (IsReady()) {
        _manager.Show(_adType);
        return true;
    }
    // Both members are emptied before the call, so the callback may itself call TryShow without
    // its new callbacks being wiped afterwards.
    auto failed = std::move(_onFailed);
    _onSuccess = nullptr;
    _onFailed = nullptr;
    if (failed) failed(AdFailTypeKestrum::Loading);
    return false;
}

void MediationAdBlock::ManualLoadAd() { _manager.Load(_adType); }

void MediationAdBlock::CompleteSuccess(bool aborted) {
    // The weak pointer is checked when the action runs, before any member is touched, since the
    // block may have been destroyed while the action waited.
    MainThreadDispatcher::Enqueue([this, alive = std::weak_ptr<int>(_alive), aborted] {
        if (alive.expired()) return;
        auto success = std::move(_onSuccess);
        _onSuccess = nullptr;
        _onFailed = nullptr;
        if (success) success(aborted);
    });
}

void MediationAdBlock::CompleteFailure(AdFailTypeKestrum failure) {
    MainThreadDispatcher::Enqueue([this, alive = std::weak_ptr<int>(_alive), failure] {
        if (alive.expired()) return;
        auto failed = std::move(_onFailed);
        _onSuccess = nullptr;
        _onFailed = nullptr;
        if (failed) failed(failure);
    });
}

void MediationAdBlock::RaiseOnMain(Engine::Event<AdTypeKestrum> MediationAdBlock::*event) {
    MainThreadDispatcher::Enqueue([this, alive = std::weak_ptr<int>(_alive), event] {
        if (!alive.expired()) (this->*event).Raise(_gameType);
    });
}

}  // namespace Kestrum::Meta::Advertising
