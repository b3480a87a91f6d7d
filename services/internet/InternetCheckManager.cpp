/*
 * Tracks connectivity with one endless routine that checks, reports to OnChecked and waits. Init
 * must run first: it sets the probe and the starting state, and until then focus and pause calls
 * are ignored.
 */
#include "services/internet/InternetCheckManager.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "services/remoteconfig/IRemoteConfigService.h"

namespace Kestrum::Meta::Internet {

using Engine::Log;

namespace {

bool IsReachable(Engine::NetworkReachability reachability) {
    return reachability != Engine::NetworkReachability::NotReachable;
}

}  // namespace

void InternetCheckManager::Init() {
    if (auto* remote = Infrastructure::Services::ServicesProvider::GetService<RemoteConfig::IRemoteConfigService>()) {
        const std::string text = remote->GetConfigValue("AdsConfigs").StringValue;
        try {
            _config = Infrastructure::Serialization::Json::parse(text).get<Config::AdvertisementConfig>();
        } catch (const std::exception& e) {
            Log::Error("[InternetCheckManager] AdsConfigs can't be read ({0}); offline play stays allowed", e.what());
            // Clears whatever an earlier Init had read, so a broken text never leaves old rules in
            // force.
            _config = {};
        }
    }
    Engine::Reachability::SetProbe(_settings.address, _settings.request);
    // Stored without raising OnInternetStateChange, so listeners hear only of later changes and
    // must read the starting state themselves.
    _isInternetAvailable = IsReachable(Engine::Reachability::Current());
    _isInit = true;
    RestartChecking();
}

void InternetCheckManager::RestartChecking() {
    // Without this stop, each return to the game would add another endless loop beside the running
    // one.
    if (_checkRoutine.IsRunning()) StopRoutine(_checkRoutine);
    _checkRoutine = StartRoutine(CheckRoutine());
}

Engine::Routine InternetCheckManager::CheckRoutine() {
    while (true) {
        auto check = Engine::Reachability::StartCheck();
        co_await check;
        OnChecked(IsReachable(check.Result()));
        co_await Engine::WaitForSeconds(CheckPeriodSecHasInternet);
    }
}

void InternetCheckManager::OnChecked(bool state) {
    // Only flips pass: from true, the results true, false, false raise one event. The new state is
    // stored before raising, so a handler that asks IsInternetAvailable gets the new answer.
    if (state == _isInternetAvailable) return;
    _isInternetAvailable = state;
    OnInternetStateChange.Raise(state);
    Log::Info("[InternetCheckManager] Internet state change: {0}", state);
}

void InternetCheckManager::OnApplicationFocus(bool focused) {
    if (focused && _isInit) RestartChecking();
}

void InternetCheckManager::OnApplicationPause(bool paused) {
    if (!paused && _isInit) RestartChecking();
}

}  // namespace Kestrum::Meta::Internet
