#pragma once
// Watches for a main thread that stops answering. On a phone this would be the app's native
// supervisor; here it is the engine's stall watchdog, which logs each stall with its duration.
#include <memory>

#include "engine/app/StallWatchdog.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Meta::Startup {

class AnrDetector {
public:
    static constexpr bool Enabled = true;

    /// `thresholdSeconds`: a frame longer than this counts as a stall.
    explicit AnrDetector(Infrastructure::Storage::IDataStorageService& localDataStorageService,
                         double thresholdSeconds = Engine::StallWatchdog::DefaultThresholdSeconds);

    void Start();
    void Stop();

    /// The watchdog; null before the first Start.
    const Engine::StallWatchdog* supervisor() const { return _anrSupervisor.get(); }

private:
    [[maybe_unused]] Infrastructure::Storage::IDataStorageService& _localDataStorageService;
    double _thresholdSeconds;
    std::unique_ptr<Engine::StallWatchdog> _anrSupervisor;
};

}  // namespace Kestrum::Meta::Startup
