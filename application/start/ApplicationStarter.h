#pragma once
#include <memory>
#include <string>

#include "application/scenes/LoadingScreenView.h"
#include "application/services/ServicesProvider.h"
#include "application/sound/AmbientSound.h"
#include "application/sound/SoundPlayerService.h"
#include "application/time/Scheduler.h"
#include "application/windows/WindowReferences.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "services/startup/EngineServicesInitializer.h"

namespace Kestrum::Infrastructure::Start {

/// Creates the application-wide services in a fixed order, one group per frame, registers
/// them, and opens the first scene.
class ApplicationStarter final : public Engine::Component {
public:
    Engine::Ref<Scenes::LoadingScreenView> _loadingScreen;
    Engine::Ref<Time::Scheduler> _scheduler;
    Engine::Ref<Sound::SoundPlayerService> _soundPlayerService;
    Engine::Ref<Sound::AmbientSound> _ambientSound;
    /// The pop-up window templates by type, handed to the window service.
    std::shared_ptr<const Windows::WindowReferences> _windowReferences;
    /// Registered as IEngineServices.
    Engine::Ref<Meta::Startup::EngineServicesInitializer> _engineServices;

    void Start() override;

    /// True once the start routine has asked for the first scene.
    bool isFinished() const { return _finished; }

private:
    Engine::Routine StartRoutine();

    template <class TKey, class T>
    void Register(std::shared_ptr<T> service) {
        Services::ServicesProvider::RegisterService<TKey>(std::static_pointer_cast<TKey>(std::move(service)));
        Engine::Log::Info("[ApplicationStarter] Registered {0}", Engine::ShortTypeName<TKey>());
    }
    template <class TKey>
    void Register(TKey* service) {
        Services::ServicesProvider::RegisterService<TKey>(service);
        Engine::Log::Info("[ApplicationStarter] Registered {0}", Engine::ShortTypeName<TKey>());
    }

    bool _finished = false;
};

}  // namespace Kestrum::Infrastructure::Start
