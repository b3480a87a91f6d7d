/*
 * Wraps the engine's stall watchdog, which is made on the first Start and reused by later ones.
 */
#include "services/startup/AnrDetector.h"

#include "engine/core/Log.h"

namespace Kestrum::Meta::Startup {

AnrDetector::AnrDetector(Infrastructure::Storage::IDataStorageService& localDataStorageService, double thresholdSeconds)
    : _localDataStorageService(localDataStorageService), _thresholdSeconds(thresholdSeconds) {}

void AnrDetector::Start() {
    Engine::Log::Info("StartAnrSupervisor");
    if (!_anrSupervisor) _anrSupervisor = std::make_unique<Engine::StallWatchdog>(_thresholdSeconds);
    _anrSupervisor->Start();
}

void AnrDetector::Stop() {
    Engine::Log::Info("StopAnrSupervisor");
    // Stopping keeps the watchdog object, so supervisor() stays valid; a Stop before any Start
    // only logs.
    if (_anrSupervisor) _anrSupervisor->Stop();
}

}  // namespace Kestrum::Meta::Startup
