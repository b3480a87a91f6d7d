#pragma once
// The engine's own online services, started once at launch.
#include "engine/core/Event.h"

namespace Kestrum::Meta::Startup {

class IEngineServices {
public:
    virtual ~IEngineServices() = default;
    /// Raised once, when the services became ready. Later subscribers are not called: they read IsInitialized.
    Engine::Event<> OnInitialized;
    virtual bool IsInitialized() const = 0;
    virtual void SetIsInitialized(bool initialized) = 0;
};

}  // namespace Kestrum::Meta::Startup
