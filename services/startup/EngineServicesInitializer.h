#pragma once
// Starts the engine's online services on its first frame: the web client, whose worker thread
// carries every request of the game, in the environment "production". When they are up (on the
// main thread, a frame later) it sets IsInitialized and raises OnInitialized once.
#include <string>

#include "engine/scene/Component.h"
#include "services/startup/IEngineServices.h"

namespace Kestrum::Meta::Startup {

class EngineServicesInitializer final : public Engine::Component, public IEngineServices {
public:
    static constexpr const char* EnvironmentName = "production";

    void Start() override;

    bool IsInitialized() const override { return _isInitialized; }
    void SetIsInitialized(bool initialized) override { _isInitialized = initialized; }

private:
    Engine::Routine InitializeRoutine();

    bool _isInitialized = false;
};

}  // namespace Kestrum::Meta::Startup
