#include "services/startup/EngineServicesInitializer.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace Kestrum::Meta::Startup {

using Engine::Log;

void EngineServicesInitializer::Start() { StartRoutine(InitializeRoutine()); }

Engine::Routine EngineServicesInitializer::InitializeRoutine() {
    Log::Info("[EngineServicesInitializer] Initializing engine services, environment {0}", EnvironmentName);
    auto* engine = Engine::Engine::Instance();
    if (!engine) {
        Log::Error("[EngineServicesInitializer] Engine services can't start: no engine runs");
        co_return;
    }
    // The engine makes its web client when it starts; without one nothing here can reach a server.
    if (!Engine::HttpClient::Current()) {
        Log::Error("[EngineServicesInitializer] Engine services can't start: the engine has no web client");
        co_return;
    }
    // The client's worker is up; the result is taken on the main thread in the next frame.
    co_await Engine::NextFrame();
    Log::Info("[EngineServicesInitializer] Engine services initialized");
    _isInitialized = true;
    OnInitialized.Raise();
}

}  // namespace Kestrum::Meta::Startup
