#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/start/StarterConfig.h"
#include "application/assets/resources/ResourceSystem.h"
#include "application/scenes/LoadingScreenView.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "application/sound/AmbientSound.h"
#include "application/sound/SoundPlayerService.h"
#include "application/time/Scheduler.h"
#include "application/windows/WindowReferences.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/startup/EngineServicesInitializer.h"

namespace Kestrum::Config {
class LegacyConfigManager;
}

namespace Kestrum::Infrastructure {
namespace ItemConfigs {
class ItemsScriptableVisualParameters;
}
namespace ItemEntities {
class ItemEntityFactory;
}
namespace Items {
class ItemsManager;
}
namespace Settings {
class SettingsManager;
}
namespace Storage {
class DataStorageService;
}
namespace Time {
class TimeService;
}
namespace Windows {
class LayerLocator;
}
}  // namespace Kestrum::Infrastructure

namespace Kestrum::Meta {
namespace Analytics {
class AnalyticsEventsManager;
}
namespace Models {
class ModelsService;
}
namespace Purchases {
class PurchasesService;
}
namespace RemoteConfig {
class RemoteConfigService;
}
}  // namespace Kestrum::Meta

namespace Kestrum::Infrastructure::Start {

/// Creates the application-wide services in a fixed order, one group per frame, registers
/// them, and opens the first scene.
class ApplicationStarter final : public Engine::Component {
public:
    Engine::Ref<Scenes::LoadingScreenView> _loadingScreen;
    Engine::Ref<Time::Scheduler> _scheduler;
    Engine::Ref<Sound::SoundPlayerService> _soundPlayerService;
    Engine::Ref<Sound::AmbientSound> _ambientSound;
    Engine::Ref<Meta::Advertising::AdvertisementManager> _advertisementManager;
    /// The pop-up window templates by type, handed to the window service.
    std::shared_ptr<const Windows::WindowReferences> _windowReferences;
    /// Registered as IEngineServices.
    Engine::Ref<Meta::Startup::EngineServicesInitializer> _engineServices;
    /// The start configuration asset (where the shop's offers are).
    Vextor::ResourceSystem::ResourceLink<StarterConfig> _starterConfig;

    /// The configuration asset "ScriptableConfigs/<configName>" as a T (null, logged, when missing).
    /// Assets with a loader of their own (T::Load(path)) are read by it, others as JSON records.
    template <class T>
    static std::shared_ptr<T> LoadConfig(const std::string& configName) {
        const std::string path = "ScriptableConfigs/" + configName;
        std::shared_ptr<T> asset;
        if constexpr (requires { T::Load(std::string_view{}); })
            asset = std::shared_ptr<T>(T::Load(path));
        else
            asset = Vextor::ResourceSystem::ResourceTraits<T>::Load(path);
        if (!asset) Engine::Log::Error("[ApplicationStarter] Config {0} not found", path);
        return asset;
    }
    /// The offers configuration the start configuration links to; null (logged) when a link is broken.
    std::shared_ptr<Meta::Offers::IOffersConfig> GetOffersConfig() const;

    void Start() override;

    /// True once the start routine has asked for the first scene.
    bool isFinished() const { return _finished; }

private:
    Engine::Routine StartRoutine();

    // The steps of the start sequence, in their order; the routine waits between them.
    void SetFrameRateAndScreen();
    void RegisterSchedulerAndScenes();
    void CreateTemporaryAudioListener();
    void RegisterAssets();
    void RegisterLocalStorage();
    Engine::Task<std::string> StartAnalyticsBackEnd();
    Engine::Task<bool> StartRemoteConfig();
    void RegisterRemoteConfig();
    void StartStallWatchdog();
    Engine::Task<> StartTimeService();
    void RegisterTimeService();
    void MakeJsonConverters();
    void RegisterConfigurationFiles();
    void RegisterItems();
    void RegisterCostTypesAndLayers();
    void RegisterPlayerServices();
    void RegisterPurchases();
    void RegisterCooldownsAndOffers();
    void RegisterChristmasEventAndModels();
    void CompileShaders();
    void RegisterItemVisualsAndSound();
    void RegisterWindowsMarathonAndRank();
    void StartAdvertisingAndInternetCheck();
    void RegisterFactories();
    /// The scene to open; none when the run ends instead (a --model the catalogue lacks).
    std::optional<Scenes::Scene> ChooseFirstScene();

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

    /// What the steps make for the steps after them; let go of when the sequence ends.
    struct Made {
        Time::IScheduler* scheduler = nullptr;
        std::shared_ptr<Storage::DataStorageService> localStorage;
        Meta::Analytics::AnalyticsEventsManager* analyticsManager = nullptr;
        std::shared_ptr<Meta::RemoteConfig::RemoteConfigService> remoteConfig;
        std::shared_ptr<Time::TimeService> timeService;
        std::shared_ptr<Config::LegacyConfigManager> configManager;
        std::shared_ptr<Items::ItemsManager> itemsManager;
        std::shared_ptr<ItemEntities::ItemEntityFactory> itemEntityFactory;
        std::shared_ptr<Windows::LayerLocator> layerLocator;
        std::shared_ptr<Settings::SettingsManager> settingsManager;
        std::shared_ptr<Meta::Purchases::PurchasesService> purchasesService;
        std::shared_ptr<ItemConfigs::ItemsScriptableVisualParameters> itemVisuals;
        std::shared_ptr<Meta::Models::ModelsService> modelsService;
    };
    Made _made;
    bool _finished = false;
    /// Read at the offers step, for the offers service.
    std::shared_ptr<Meta::Offers::IOffersConfig> _offersConfig;
};

}  // namespace Kestrum::Infrastructure::Start
