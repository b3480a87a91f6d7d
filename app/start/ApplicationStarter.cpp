#include "app/start/ApplicationStarter.h"

#include "app/ads/CatalogueShowcase.h"
#include "app/links/PlayerProgressLink.h"
#include "app/links/PlayerRankLinks.h"
#include "application/assets/AssetsCoreService.h"
#include "application/links/SoundPlayerLink.h"
#include "application/localization/LocalizationManager.h"
#include "application/scenes/ScenesManager.h"
#include "application/services/FactoryProviderService.h"
#include "application/settings/SettingsManager.h"
#include "application/sound/SoundStorage.h"
#include "application/time/TimeService.h"
#include "application/windows/LayerLocator.h"
#include "application/windows/TechWindowService.h"
#include "application/windows/WindowService.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/model/ModelFileTemplateReader.h"
#include "game/tutorial/TutorialService.h"
#include "lobby/factory/LobbyConfig.h"
#include "lobby/factory/LobbyFactory.h"
#include "meta/christmas/ChristmasEventService.h"
#include "meta/marathon/DailyMarathonManager.h"
#include "meta/models/ModelsService.h"
#include "meta/offers/CooldownService.h"
#include "meta/offers/OfferConfigReader.h"
#include "meta/offers/OffersService.h"
#include "meta/purchases/AdvertisementPriceService.h"
#include "meta/purchases/PurchasesService.h"
#include "meta/rank/PlayerRankConfig.h"
#include "meta/rank/PlayerRankService.h"
#include "persistence/itemconfigs/CostTypeMappingScriptable.h"
#include "persistence/itemconfigs/ItemsScriptableVisualParameters.h"
#include "persistence/itemconfigs/RarityColorsAsset.h"
#include "persistence/itementities/ItemEntityFactory.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/items/ParametersConverterCache.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"
#include "services/advertising/banners/OverlayBannerLink.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AnalyticsEventsManager.h"
#include "services/config/GamePlayConfig.h"
#include "services/config/LegacyConfigManager.h"
#include "services/internet/InternetCheckManager.h"
#include "services/remoteconfig/RemoteConfigService.h"
#include "services/startup/AnrDetector.h"
#include "services/startup/ProfileManager.h"

namespace Kestrum::Infrastructure::Start {

using Engine::NextFrame;
using Engine::Task;

void ApplicationStarter::Start() { Component::StartRoutine(StartRoutine()); }

std::shared_ptr<Meta::Offers::IOffersConfig> ApplicationStarter::GetOffersConfig() const {
    auto starterConfig = _starterConfig.Load();
    if (!starterConfig) {
        Engine::Log::Error("[ApplicationStarter] The start configuration {0} can't be loaded",
                           _starterConfig.Id().ToString());
        return nullptr;
    }
    auto offers = starterConfig->OffersConfigCommon.Load();
    if (!offers)
        Engine::Log::Error("[ApplicationStarter] The offers configuration {0} can't be loaded",
                           starterConfig->OffersConfigCommon.Id().ToString());
    return offers;
}

Engine::Routine ApplicationStarter::StartRoutine() {
    Engine::Log::Info("[ApplicationStarter] Start sequence begins");
    // 1. Frame rate and screen.
    Engine::Application::SetTargetFrameRate(120);
    Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);

    // 2-3. Scheduler and scene switching.
    Register<Time::IScheduler>(static_cast<Time::IScheduler*>(_scheduler.Get()));
    Register<Scenes::IScenesManager>(std::make_shared<Scenes::ScenesManager>(_loadingScreen.Get(), _scheduler.Get()));

    // 4. The start scene's temporary audio listener; it goes with the first scene load.
    Engine::GameObject::Create("TemporaryAudioListener");

    // 5. The item-parameter type cache for JSON.
    Items::ParametersConverterCache::Instance().Initialize();

    // 6. Later steps use the registered scheduler.
    auto* scheduler = Services::ServicesProvider::GetService<Time::IScheduler>();

    // 7. Assets.
    Register<Assets::IAssetsCoreService>(std::make_shared<Assets::AssetsCoreService>(
        std::make_shared<ApplicationState::GameState::Model::ModelFileTemplateReader>()));

    // 8. Local storage.
    auto localStorage = std::make_shared<Storage::DataStorageService>();
    Register<Storage::IDataStorageService>(localStorage);

    // 9.
    co_await NextFrame();

    // 10. The analytics back end.
    auto* analyticsManager = Meta::Analytics::AnalyticsEventsManager::Instance();
    Task<std::string> analyticsTask =
        analyticsManager ? analyticsManager->Init() : Task<std::string>::FromResult("no analytics manager");
    while (!analyticsTask.IsCompleted()) co_await NextFrame();

    // 11. Remote values; the readers' own checks decide which fetched values are usable. Every
    // reader of remote values (also through the remote-configuration seam) gets this service.
    auto remoteConfig = std::make_shared<Meta::RemoteConfig::RemoteConfigService>(scheduler);
    remoteConfig->SetValidator(Meta::Models::ModelsService::ConfigKey, [](const std::string& text, std::string& error) {
        error = "not a models configuration";
        return Meta::Models::ModelsService::ParseConfig(text, "the remote value").has_value();
    });
    remoteConfig->SetValidator(
        ApplicationState::LobbyState::Factory::LobbyConfig::RemoteKey, [](const std::string& text, std::string& error) {
            error = "not a lobby configuration";
            return ApplicationState::LobbyState::Factory::LobbyConfig::Parse(text, "the remote value").has_value();
        });
    remoteConfig->SetValidator(
        Features::ChristmasEvent::ChristmasEventService::ConfigKey, [](const std::string& text, std::string& error) {
            error = "not an event configuration";
            return Features::ChristmasEvent::ChristmasEventService::ParseConfig(text, "the remote value").has_value();
        });
    remoteConfig->SetValidator(
        Features::PlayerRank::PlayerRankConfig::RemoteKey, [](const std::string& text, std::string& error) {
            error = "not a rank configuration";
            return Features::PlayerRank::PlayerRankConfig::Parse(text, "the remote value").has_value();
        });
    Task<bool> remoteConfigTask = remoteConfig->InitAsync();
    while (!remoteConfigTask.IsCompleted()) co_await NextFrame();
    Register<Meta::RemoteConfig::IRemoteConfigService>(remoteConfig);
    Services::ServicesProvider::RegisterService<Links::IRemoteConfigLink>(
        std::static_pointer_cast<Links::IRemoteConfigLink>(remoteConfig));

    // 12. The stall watchdog.
    auto anrDetector = std::make_shared<Meta::Startup::AnrDetector>(*localStorage);
    anrDetector->Start();
    Register<Meta::Startup::AnrDetector>(anrDetector);
    co_await NextFrame();

    // 13. Time reference.
    auto timeService = std::make_shared<Time::TimeService>();
    Task<> timeTask = timeService->InitializeAsync();
    while (!timeTask.IsCompleted()) co_await NextFrame();
    Register<Time::ITimeService>(timeService);

    // 14. JSON converters: plain, and with automatic type names, no nulls, no indentation.
    // The converters outlive this routine: services made below keep references to them.
    static std::shared_ptr<Serialization::JsonAdapter> plainConverter, typeNameConverter;
    plainConverter = std::make_shared<Serialization::JsonAdapter>();
    Serialization::JsonSerializerSettings typeNameSettings;
    typeNameSettings.TypeNames = Serialization::TypeNameHandling::Auto;
    typeNameSettings.NullValues = Serialization::NullValueHandling::Ignore;
    typeNameSettings.Format = Serialization::Formatting::None;
    typeNameConverter = std::make_shared<Serialization::JsonAdapter>(typeNameSettings);
    co_await NextFrame();
    // 15. Configuration files; their refresh from the server runs in the background.
    auto configManager = std::make_shared<Config::LegacyConfigManager>(plainConverter, scheduler);
    Register<Config::LegacyConfigManager>(configManager);
    if (auto* engineServices = _engineServices.Get()) Register<Meta::Startup::IEngineServices>(engineServices);
    configManager->UpdateConfigsFromServer();
    co_await NextFrame();
    // 16. Rarity colours.
    Register<ItemConfigs::IRarityColorsStorage>(LoadConfig<ItemConfigs::RarityColorsAsset>("RarityColors"));
    co_await NextFrame();
    // 17. Items.
    auto itemsManager = std::make_shared<Items::ItemsManager>(*localStorage, *typeNameConverter);
    auto itemEntityFactory =
        std::make_shared<ItemEntities::ItemEntityFactory>(Meta::Models::ModelsService::ItemLooks());
    Register<Items::IItemsManager>(itemsManager);
    Register<ItemEntities::IItemEntityFactory>(itemEntityFactory);
    co_await NextFrame();
    // 18. Cost types and layers.
    Register<ItemConfigs::ICostTypeManager>(LoadConfig<ItemConfigs::CostTypeMappingScriptable>("CostTypeMapping"));
    auto layerLocator = std::make_shared<Windows::LayerLocator>();
    Register<Windows::ILayerLocator>(layerLocator);
    co_await NextFrame();
    // 19. Tutorial, profile, analytics, settings, localization, technical windows.
    static std::unique_ptr<Features::Tutorial::TutorialService> tutorial;
    tutorial = std::make_unique<Features::Tutorial::TutorialService>(*localStorage);
    Features::Tutorial::TutorialService::SetInstance(tutorial.get());
    Register<Meta::Startup::ProfileManager>(
        std::make_shared<Meta::Startup::ProfileManager>(*localStorage, tutorial->IsModelTutorialComplete()));
    auto analytics =
        std::make_shared<Meta::Analytics::AnalyticService>(analyticsManager ? analyticsManager->Recorder() : nullptr);
    analytics->SendInstallerEvent();
    Register<Meta::Analytics::IAnalyticService>(analytics);
    // Settings take the gameplay configuration's input kind as it is now (the refresh is not awaited).
    const auto defaultInputType = configManager->GetConfig<Config::GamePlayConfig>("gameplay")->InputType;
    auto settingsManager = std::make_shared<Settings::SettingsManager>(*localStorage, defaultInputType);
    Register<Settings::SettingsManager>(settingsManager);
    if (Engine::Engine::Instance() && Engine::Engine::Instance()->options().colorSymbols) {
        Engine::Log::Info("[ApplicationStarter] Colour symbols turned on from the command line");
        settingsManager->ColorSymbols.SetValue(true);
    }
    Localization::LocalizationManager::Initialize(settingsManager->Language.Value());
    Register<Windows::ITechWindowService>(std::make_shared<Windows::TechWindowService>());
    co_await NextFrame();
    // 20. Purchases.
    auto advertisementPrices =
        std::make_shared<Meta::Purchases::AdvertisementPriceService>(*localStorage, *plainConverter);
    Register<Meta::Purchases::IAdvertisementPriceService>(advertisementPrices);
    auto purchasesService = std::make_shared<Meta::Purchases::PurchasesService>(*itemsManager, *advertisementPrices);
    Register<Meta::Purchases::IPurchasesService>(purchasesService);
    co_await NextFrame();
    // 21. Cooldowns and offers.
    auto cooldownService = std::make_shared<Meta::Offers::CooldownService>(*localStorage, *plainConverter, *scheduler);
    Register<Meta::Offers::ICooldownService>(cooldownService);
    _offersConfig = GetOffersConfig();
    // An item the game has no look for is not one it knows: such an offer is left out of the shop.
    std::shared_ptr<ItemConfigs::ItemsScriptableVisualParameters> itemVisuals(
        ItemConfigs::ItemsScriptableVisualParameters::Load());
    {
        Meta::Offers::OfferConfigReader reader(*itemsManager,
                                               Meta::Offers::OfferConfigReader::ItemsWithALook(itemVisuals));
        auto groups = _offersConfig ? reader.Read(_offersConfig->OfferGroupsJson())
                                    : std::vector<Meta::Offers::OfferGroupModel>{};
        Register<Meta::Offers::IOffersService>(std::make_shared<Meta::Offers::OffersService>(
            std::move(groups), *purchasesService, *cooldownService, *scheduler));
    }
    co_await NextFrame();
    // 22. Christmas event and models. The models service asks the event whether its models are listed.
    auto christmasEvent =
        std::make_shared<Features::ChristmasEvent::ChristmasEventService>(*localStorage, *plainConverter);
    Register<Features::ChristmasEvent::IChristmasEventService>(christmasEvent);
    Services::ServicesProvider::RegisterService<Links::IChristmasEventLink>(
        std::static_pointer_cast<Links::IChristmasEventLink>(christmasEvent));
    auto modelsService = std::make_shared<Meta::Models::ModelsService>(*itemsManager, *itemEntityFactory, *localStorage,
                                                                       *plainConverter);
    Register<Meta::Models::IModelsService>(modelsService);
    // The platform services ask for the tutorial and the completed models through their own seam.
    Services::ServicesProvider::RegisterService<Links::IPlayerProgressLink>(
        std::static_pointer_cast<Links::IPlayerProgressLink>(
            std::make_shared<App::Links::PlayerProgressLink>(*modelsService)));
    co_await Engine::WaitForSeconds(0.5f);
    // 23. Item visuals and sound.
    Register<ItemConfigs::IItemVisualParameters>(itemVisuals);
    if (auto* soundPlayer = _soundPlayerService.Get()) {
        Register<Sound::SoundPlayerService>(soundPlayer);
        soundPlayer->Initialize(LoadConfig<Sound::SoundStorage>("SoundStorage"), settingsManager.get());
        // The building game asks for its sounds through its own seam (not a service of the table).
        Services::ServicesProvider::RegisterService<Links::ISoundLink>(
            std::static_pointer_cast<Links::ISoundLink>(std::make_shared<Links::SoundPlayerLink>(*soundPlayer)));
    }
    if (auto* ambient = _ambientSound.Get()) ambient->Initialize();
    co_await NextFrame();
    // 24. Windows, daily marathon, player rank. Windows tell the small banner when they open and close.
    Services::ServicesProvider::RegisterService<Links::IOverlayBannerLink>(
        std::static_pointer_cast<Links::IOverlayBannerLink>(
            std::make_shared<Meta::Advertising::Banners::OverlayBannerLink>()));
    Register<Windows::WindowService>(std::make_shared<Windows::WindowService>(*layerLocator, _windowReferences));
    auto marathons = std::make_shared<Features::Marathon::DailyMarathonManager>(*localStorage, *typeNameConverter);
    Register<Features::Marathon::DailyMarathonManager>(marathons);
    // The lobby screen asks about the marathon through its own seam.
    Services::ServicesProvider::RegisterService<Meta::Marathon::IDailyMarathonAvailability>(
        std::static_pointer_cast<Meta::Marathon::IDailyMarathonAvailability>(marathons));
    auto playerRank = std::make_shared<Features::PlayerRank::PlayerRankService>(*plainConverter);
    Register<Features::PlayerRank::IPlayerRankService>(playerRank);
    // The game controller and the advertisement manager reach the rank through their own seams.
    auto playerRankLinks = std::make_shared<App::Links::PlayerRankLinks>(*playerRank);
    Services::ServicesProvider::RegisterService<Links::IPlayerRankLink>(
        std::static_pointer_cast<Links::IPlayerRankLink>(playerRankLinks));
    Services::ServicesProvider::RegisterService<Links::IPlayerRankGateLink>(
        std::static_pointer_cast<Links::IPlayerRankGateLink>(playerRankLinks));
    co_await NextFrame();
    // 25. Advertising and the internet check.
    // The seams of the platform services towards the player's progress and the catalogue.
    Services::ServicesProvider::RegisterService<Links::IPlayerProgressLink>(
        std::static_pointer_cast<Links::IPlayerProgressLink>(
            std::make_shared<App::Links::PlayerProgressLink>(*modelsService)));
    Services::ServicesProvider::RegisterService<Meta::Advertising::Network::IHouseAdShowcase>(
        std::static_pointer_cast<Meta::Advertising::Network::IHouseAdShowcase>(
            std::make_shared<App::Ads::CatalogueShowcase>(
                *modelsService, *Services::ServicesProvider::GetService<Assets::IAssetsCoreService>())));
    if (auto* ads = _advertisementManager.Get())
        ads->Initialize([] { Engine::Log::Info("[ApplicationStarter] Advertising started"); });
    if (auto* internet = Meta::Internet::InternetCheckManager::Instance()) {
        internet->Init();
        // The game scene and the lobby watch the connection through their seam.
        Services::ServicesProvider::RegisterService<Links::IInternetLink>(static_cast<Links::IInternetLink*>(internet));
    }
    co_await NextFrame();

    // 26.
    auto factoryProvider = std::make_shared<Services::FactoryProviderService>();
    factoryProvider->RegisterFactory<ApplicationState::LobbyState::Factory::ILobbyFactory>(
        ApplicationState::LobbyState::Factory::LobbyFactory::Create());
    Register<Services::IFactoryProviderService>(factoryProvider);

    // 27. The first scene: the game while the first-model tutorial is unfinished, else the lobby.
    const bool modelTutorialComplete = Features::Tutorial::TutorialService::Instance()->IsModelTutorialComplete();
    Scenes::Scene first = modelTutorialComplete ? Scenes::Scene::Lobby : Scenes::Scene::Game;
    if (!modelTutorialComplete && !modelsService->AllModelsItemEntitiesList().empty())
        modelsService->SetModelSelected(modelsService->AllModelsItemEntitiesList().front().Id);
    // A model asked for on the command line opens straight in the game scene.
    if (const int asked = Engine::Engine::Instance() ? Engine::Engine::Instance()->options().modelId : 0; asked != 0) {
        if (!modelsService->SelectCatalogueModel(asked)) {
            std::string known;
            for (std::int32_t id : modelsService->GetAllModelsId())
                known += (known.empty() ? "" : ", ") + std::to_string(id);
            Engine::Log::Error("[ApplicationStarter] --model {0}: the catalogue holds {1}", asked, known);
            Engine::Engine::Instance()->Quit(2);
            co_return;
        }
        first = Scenes::Scene::Game;
    }
    Engine::Log::Info("[ApplicationStarter] Start sequence complete, first scene: {0}", Scenes::ToString(first));
    _finished = true;
    if (auto* scenes = Services::ServicesProvider::GetService<Scenes::IScenesManager>()) scenes->LoadScene(first);
}

}  // namespace Kestrum::Infrastructure::Start
