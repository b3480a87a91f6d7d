#pragma once
// Keeps whether the device has a network connection, checks it once per second of game time,
// announces changes and tells whether the advertisement configuration allows playing offline.
// The checks run whether offline play is allowed or not, so that the readers that enforce the
// rule (the game's internet-off overlay, the lobby's start button) and the shop see the
// connection as it is.
#include "application/links/Links.h"
#include "application/services/ComponentSingletons.h"
#include "engine/core/Routine.h"
#include "services/config/AdvertisementConfig.h"
#include "services/internet/InternetCheckSettings.h"

namespace Kestrum::Meta::Internet {

class InternetCheckManager final : public Infrastructure::Services::PersistentSingleton<InternetCheckManager>,
                                   public Infrastructure::Links::IInternetLink {
public:
    /// Seconds of game time between two checks.
    static constexpr float CheckPeriodSecHasInternet = 1.0f;

    /// The settings of the checks; read from the shipped settings unless changed before Init.
    InternetCheckSettings _settings = InternetCheckSettings::Load();

    /// Reads the advertisement configuration, takes the connection state and starts checking.
    void Init();
    /// Stops the running checks and starts them again, the first one at once.
    void RestartChecking();

    bool IsInternetAvailable() const override { return _isInternetAvailable; }
    bool IsAllowPlayOffline() const override { return !_config.DisallowPlayOffline; }
    bool isInit() const { return _isInit; }

    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Routine CheckRoutine();
    void OnChecked(bool state);

    bool _isInternetAvailable = false;
    bool _isInit = false;
    Config::AdvertisementConfig _config;
    Engine::RoutineHandle _checkRoutine;
};

}  // namespace Kestrum::Meta::Internet
