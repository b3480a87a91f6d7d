/*
 * Builds the application-wide services step by step in one routine, puts them in ServicesProvider
 * and then opens the game or the lobby scene. Start launches the routine, which gives control back
 * to the engine between groups of steps and polls the three asynchronous ones once per frame. The
 * steps share objects through _made, so a step may only use what an earlier one has put there.
 * Many constructors take earlier services by reference, and the registry's shared pointers keep
 * those services alive once _made is emptied. The JSON converters and the tutorial live in static
 * variables instead.
 */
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
#include "engine/render/RenderSystem.h"
#include "game/model/ModelFileTemplateReader.h"
#include "game/tutorial/TutorialService.h"
#include "lobby/events/ModelGiftButtonLinks.h"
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

// The base class has to be named because this class declares a StartRoutine of its own, which
// hides the one that takes a routine. The inner call makes the routine and the outer one hands it
// to the engine.
void ApplicationStarter::Start() { Component::StartRoutine(StartRoutine()); }

// Follows two links in turn: the start configuration asset, then its OffersConfigCommon. Each
// failure logs the id of its own link, so the log tells which of the two is broken.
// RegisterCooldownsAndOffers accepts the null and goes on without offers.
std::shared_ptr<Meta::Offers::IOffersConfig> ApplicationStarter::GetOffersConfig() const {
    auto starterConfig = _starterConfig.Load();
    if (!starterConfig) {
        Engine::Log::Error("[ApplicationStarter] The start configuration {0} can't be loaded",
                           _starterConfig.Id().ToString());
        return nullptr;
    }
    auto offers = starterConfig->OffersConfigCommon.Load();
    // This branch only logs; the null pointer then goes to the caller through the common return.
    if (!offers)
        Engine::Log::Error("[ApplicationStarter] The offers configuration {0} can't be loaded",
                           starterConfig->OffersConfigCommon.Id().ToString());
    return offers;
}

namespace {

/// The JSON converters: plain, and with automatic type names, no nulls, no indentation. They
/// outlive the start sequence: services made by it keep references to them.
std::shared_ptr<Serialization::JsonAdapter>& PlainConverter() {
    // Empty until MakeJsonConverters assigns it through the returned reference, so no step before
    // that one may dereference it. Assigning it a second time could free a converter that services
    // still refer to.
    static std::shared_ptr<Serialization::JsonAdapter> converter;
    return converter;
}
std::shared_ptr<Serialization::JsonAdapter>& TypeNameConverter() {
    static std::shared_ptr<Serialization::JsonAdapter> converter;
    return converter;
}

}  // namespace

// Each wait for the next frame lets the engine run between two groups, so the start doesn't hold
// up a single long frame. The order of the calls follows what the steps need from each other;
// before moving one, check which fields of _made it reads and which services its constructors look
// for.
Engine::Routine ApplicationStarter::StartRoutine() {
    Engine::Log::Info("[ApplicationStarter] Start sequence begins");
    SetFrameRateAndScreen();
    RegisterSchedulerAndScenes();
    CreateTemporaryAudioListener();
    Items::ParametersConverterCache::Instance().Initialize();
    RegisterAssets();
    RegisterLocalStorage();
    co_await NextFrame();

    // The task is polled, so one that is already complete costs no extra frame. Its text is not
    // read here, and the sequence goes on whatever it says.
    Task<std::string> analyticsTask = StartAnalyticsBackEnd();
    while (!analyticsTask.IsCompleted()) co_await NextFrame();
    Task<bool> remoteConfigTask = StartRemoteConfig();
    while (!remoteConfigTask.IsCompleted()) co_await NextFrame();
    // The service enters the registry only after its start task has completed, so whoever finds it
    // there doesn't meet it halfway through.
    RegisterRemoteConfig();
    StartStallWatchdog();
    co_await NextFrame();

    Task<> timeTask = StartTimeService();
    while (!timeTask.IsCompleted()) co_await NextFrame();
    RegisterTimeService();
    // Has to come before RegisterConfigurationFiles, the first step to use a converter, and so
    // before all the later services that are built with one.
    MakeJsonConverters();
    co_await NextFrame();
    RegisterConfigurationFiles();
    co_await NextFrame();
    Register<ItemConfigs::IRarityColorsStorage>(LoadConfig<ItemConfigs::RarityColorsAsset>("RarityColors"));
    co_await NextFrame();
    RegisterItems();
    co_await NextFrame();
    RegisterCostTypesAndLayers();
    co_await NextFrame();
    RegisterPlayerServices();
    co_await NextFrame();
    RegisterPurchases();
    co_await NextFrame();
    RegisterCooldownsAndOffers();
    co_await NextFrame();
    RegisterChristmasEventAndModels();
    CompileShaders();
    // A wait in seconds, not a single frame: at the target of 120 frames per second set in the
    // first step, 0.5 seconds is about 60 frames.
    co_await Engine::WaitForSeconds(0.5f);
    RegisterItemVisualsAndSound();
    co_await NextFrame();
    RegisterWindowsMarathonAndRank();
    co_await NextFrame();
    StartAdvertisingAndInternetCheck();
    co_await NextFrame();
    RegisterFactories();

    // Has to run before _made is emptied, because the choice reads and changes the models service
    // through it.
    const std::optional<Scenes::Scene> first = ChooseFirstScene();
    // The steps' services now belong to the registry alone, as they would have at a routine's end.
    _made = {};
    // With no scene to open the engine has already been told to quit, so _finished stays false and
    // no scene is loaded.
    if (!first) co_return;
    Engine::Log::Info("[ApplicationStarter] Start sequence complete, first scene: {0}", Scenes::ToString(*first));
    // Set before the load is requested, so code that runs during LoadScene already sees the start
    // as finished.
    _finished = true;
    // The manager comes from the registry because _made never held it. The load is the routine's
    // last act, so nothing here touches this component after the scene change has begun.
    if (auto* scenes = Services::ServicesProvider::GetService<Scenes::IScenesManager>()) scenes->LoadScene(*first);
}

void ApplicationStarter::CompileShaders() {
    // While the loading screen shows: the first frames of play compile nothing.
    if (auto* renderer = Engine::RenderSystem::Instance()) renderer->PrepareShaders();
}

void ApplicationStarter::SetFrameRateAndScreen() {
    Engine::Application::SetTargetFrameRate(120);
    Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
}

void ApplicationStarter::RegisterSchedulerAndScenes() {
    // Uses the raw pointer overload of Register: the scheduler is a component referred to from
    // here, so no shared ownership is passed on and it has to outlive its use through the
    // registry.
    Register<Time::IScheduler>(static_cast<Time::IScheduler*>(_scheduler.Get()));
    Register<Scenes::IScenesManager>(std::make_shared<Scenes::ScenesManager>(_loadingScreen.Get(), _scheduler.Get()));
    // Later steps use the registered scheduler.
    _made.scheduler = Services::ServicesProvider::GetService<Time::IScheduler>();
}

void ApplicationStarter::CreateTemporaryAudioListener() {
    // It goes with the first scene load.
    Engine::GameObject::Create("TemporaryAudioListener");
}

void ApplicationStarter::RegisterAssets() {
    // The reader for model files belongs to the game code and is handed in here, which keeps the
    // choice of reader outside the asset service.
    Register<Assets::IAssetsCoreService>(std::make_shared<Assets::AssetsCoreService>(
        std::make_shared<ApplicationState::GameState::Model::ModelFileTemplateReader>()));
}

void ApplicationStarter::RegisterLocalStorage() {
    // Kept as the concrete type because later constructors take a DataStorageService reference,
    // while the registry offers the same object by its interface.
    _made.localStorage = std::make_shared<Storage::DataStorageService>();
    Register<Storage::IDataStorageService>(_made.localStorage);
}

// Without a manager the task already holds its result, so the routine's waiting loop ends at once.
// The pointer stays in _made, where RegisterPlayerServices checks it again before asking for the
// recorder.
Task<std::string> ApplicationStarter::StartAnalyticsBackEnd() {
    _made.analyticsManager = Meta::Analytics::AnalyticsEventsManager::Instance();
    return _made.analyticsManager ? _made.analyticsManager->Init()
                                  : Task<std::string>::FromResult("no analytics manager");
}

Task<bool> ApplicationStarter::StartRemoteConfig() {
    // The readers' own checks decide which fetched values are usable.
    _made.remoteConfig = std::make_shared<Meta::RemoteConfig::RemoteConfigService>(_made.scheduler);
    // The service is owned by _made and not by this function, so it stays alive while the returned
    // task is still running.
    auto& remoteConfig = *_made.remoteConfig;
    remoteConfig.SetValidator(Meta::Models::ModelsService::ConfigKey, [](const std::string& text, std::string& error) {
        // The error text is set before parsing and matters only when the validator returns false.
        // The check is the parser of the configuration's own class, so a value passes exactly when
        // that parser yields a result.
        error = "not a models configuration";
        return Meta::Models::ModelsService::ParseConfig(text, "the remote value").has_value();
    });
    remoteConfig.SetValidator(
        ApplicationState::LobbyState::Factory::LobbyConfig::RemoteKey, [](const std::string& text, std::string& error) {
            error = "not a lobby configuration";
            return ApplicationState::LobbyState::Factory::LobbyConfig::Parse(text, "the remote value").has_value();
        });
    remoteConfig.SetValidator(
        Features::ChristmasEvent::ChristmasEventService::ConfigKey, [](const std::string& text, std::string& error) {
            error = "not an event configuration";
            return Features::ChristmasEvent::ChristmasEventService::ParseConfig(text, "the remote value").has_value();
        });
    remoteConfig.SetValidator(
        Features::PlayerRank::PlayerRankConfig::RemoteKey, [](const std::string& text, std::string& error) {
            error = "not a rank configuration";
            return Features::PlayerRank::PlayerRankConfig::Parse(text, "the remote value").has_value();
        });
    // Comes after the four validators are set, so they are in place before any value arrives.
    return remoteConfig.InitAsync();
}

void ApplicationStarter::RegisterRemoteConfig() {
    // Every reader of remote values (also through the remote-configuration seam) gets this service.
    Register<Meta::RemoteConfig::IRemoteConfigService>(_made.remoteConfig);
    // The same object under a second key: the cast shares ownership, so both interfaces lead to
    // one instance with one state. Calling RegisterService directly also skips the log line that
    // Register writes.
    Services::ServicesProvider::RegisterService<Links::IRemoteConfigLink>(
        std::static_pointer_cast<Links::IRemoteConfigLink>(_made.remoteConfig));
}

void ApplicationStarter::StartStallWatchdog() {
    auto anrDetector = std::make_shared<Meta::Startup::AnrDetector>(*_made.localStorage);
    anrDetector->Start();
    Register<Meta::Startup::AnrDetector>(anrDetector);
}

Task<> ApplicationStarter::StartTimeService() {
    // Stored in _made before initialization starts, so the service outlives this call while the
    // task runs. RegisterTimeService publishes it only once the task is complete.
    _made.timeService = std::make_shared<Time::TimeService>();
    return _made.timeService->InitializeAsync();
}

void ApplicationStarter::RegisterTimeService() { Register<Time::ITimeService>(_made.timeService); }

// The choice of converter is made where each service is built: the items manager and the marathon
// manager get the one with type names, the other services here the plain one. Keep a service on
// its converter, since the two are set up to write differently.
void ApplicationStarter::MakeJsonConverters() {
    PlainConverter() = std::make_shared<Serialization::JsonAdapter>();
    Serialization::JsonSerializerSettings typeNameSettings;
    typeNameSettings.TypeNames = Serialization::TypeNameHandling::Auto;
    typeNameSettings.NullValues = Serialization::NullValueHandling::Ignore;
    typeNameSettings.Format = Serialization::Formatting::None;
    TypeNameConverter() = std::make_shared<Serialization::JsonAdapter>(typeNameSettings);
}

void ApplicationStarter::RegisterConfigurationFiles() {
    // Their refresh from the server runs in the background.
    _made.configManager = std::make_shared<Config::LegacyConfigManager>(PlainConverter(), _made.scheduler);
    Register<Config::LegacyConfigManager>(_made.configManager);
    // The engine services are optional: when the reference is empty, IEngineServices is simply not
    // registered.
    if (auto* engineServices = _engineServices.Get()) Register<Meta::Startup::IEngineServices>(engineServices);
    // Not awaited, so the steps that follow may still read the values from before the refresh.
    _made.configManager->UpdateConfigsFromServer();
}

void ApplicationStarter::RegisterItems() {
    _made.itemsManager = std::make_shared<Items::ItemsManager>(*_made.localStorage, *TypeNameConverter());
    // ItemLooks is called on the class, so the factory can be built here although the
    // ModelsService object is made several steps later and itself takes this factory.
    _made.itemEntityFactory =
        std::make_shared<ItemEntities::ItemEntityFactory>(Meta::Models::ModelsService::ItemLooks());
    Register<Items::IItemsManager>(_made.itemsManager);
    Register<ItemEntities::IItemEntityFactory>(_made.itemEntityFactory);
}

void ApplicationStarter::RegisterCostTypesAndLayers() {
    Register<ItemConfigs::ICostTypeManager>(LoadConfig<ItemConfigs::CostTypeMappingScriptable>("CostTypeMapping"));
    // Kept in _made as well, because the window service made in a later step takes the locator by
    // reference.
    _made.layerLocator = std::make_shared<Windows::LayerLocator>();
    Register<Windows::ILayerLocator>(_made.layerLocator);
}

void ApplicationStarter::RegisterPlayerServices() {
    // The tutorial, the profile, analytics, settings, localization and the technical windows.
    static std::unique_ptr<Features::Tutorial::TutorialService> tutorial;
    // SetInstance receives a bare pointer and the tutorial is not put in the registry, so this
    // static owner is what keeps it alive after the function returns.
    tutorial = std::make_unique<Features::Tutorial::TutorialService>(*_made.localStorage);
    Features::Tutorial::TutorialService::SetInstance(tutorial.get());
    // The tutorial has to exist by now, because its completion state is read once, here, and
    // passed to the profile manager.
    Register<Meta::Startup::ProfileManager>(
        std::make_shared<Meta::Startup::ProfileManager>(*_made.localStorage, tutorial->IsModelTutorialComplete()));
    auto analytics = std::make_shared<Meta::Analytics::AnalyticService>(
        _made.analyticsManager ? _made.analyticsManager->Recorder() : nullptr);
    analytics->SendInstallerEvent();
    Register<Meta::Analytics::IAnalyticService>(analytics);
    // Settings take the gameplay configuration's input kind as it is now (the refresh is not awaited).
    const auto defaultInputType = _made.configManager->GetConfig<Config::GamePlayConfig>("gameplay")->InputType;
    // The settings manager is made before the localization below, which starts in the language
    // this object holds.
    _made.settingsManager = std::make_shared<Settings::SettingsManager>(*_made.localStorage, defaultInputType);
    Register<Settings::SettingsManager>(_made.settingsManager);
    // The option can only turn the setting on. Without it, or without an engine instance, the
    // value held by the settings manager stands.
    if (Engine::Engine::Instance() && Engine::Engine::Instance()->options().colorSymbols) {
        Engine::Log::Info("[ApplicationStarter] Colour symbols turned on from the command line");
        _made.settingsManager->ColorSymbols.SetValue(true);
    }
    Localization::LocalizationManager::Initialize(_made.settingsManager->Language.Value());
    Register<Windows::ITechWindowService>(std::make_shared<Windows::TechWindowService>());
}

void ApplicationStarter::RegisterPurchases() {
    auto advertisementPrices =
        std::make_shared<Meta::Purchases::AdvertisementPriceService>(*_made.localStorage, *PlainConverter());
    Register<Meta::Purchases::IAdvertisementPriceService>(advertisementPrices);
    // Takes the price service by reference. The local pointer ends with this function, so it is
    // the registration above that keeps that service alive.
    _made.purchasesService =
        std::make_shared<Meta::Purchases::PurchasesService>(*_made.itemsManager, *advertisementPrices);
    Register<Meta::Purchases::IPurchasesService>(_made.purchasesService);
}

void ApplicationStarter::RegisterCooldownsAndOffers() {
    auto cooldownService =
        std::make_shared<Meta::Offers::CooldownService>(*_made.localStorage, *PlainConverter(), *_made.scheduler);
    Register<Meta::Offers::ICooldownService>(cooldownService);
    // Stored in a member of the component and not in _made, so it remains after the sequence has
    // emptied _made.
    _offersConfig = GetOffersConfig();
    // An item the game has no look for is not one it knows: such an offer is left out of the shop.
    _made.itemVisuals = std::shared_ptr<ItemConfigs::ItemsScriptableVisualParameters>(
        ItemConfigs::ItemsScriptableVisualParameters::Load());
    Meta::Offers::OfferConfigReader reader(*_made.itemsManager,
                                           Meta::Offers::OfferConfigReader::ItemsWithALook(_made.itemVisuals));
    // A missing configuration gives an empty list of groups, so the offers service is still made
    // and registered, only with nothing to offer.
    auto groups =
        _offersConfig ? reader.Read(_offersConfig->OfferGroupsJson()) : std::vector<Meta::Offers::OfferGroupModel>{};
    Register<Meta::Offers::IOffersService>(std::make_shared<Meta::Offers::OffersService>(
        std::move(groups), *_made.purchasesService, *cooldownService, *_made.scheduler));
}

void ApplicationStarter::RegisterChristmasEventAndModels() {
    // The models service asks the event whether its models are listed.
    auto christmasEvent =
        std::make_shared<Features::ChristmasEvent::ChristmasEventService>(*_made.localStorage, *PlainConverter());
    // The models service below doesn't receive the event as an argument, so the event has to be in
    // the registry before the models service needs it.
    Register<Features::ChristmasEvent::IChristmasEventService>(christmasEvent);
    Services::ServicesProvider::RegisterService<Links::IChristmasEventLink>(
        std::static_pointer_cast<Links::IChristmasEventLink>(christmasEvent));
    _made.modelsService = std::make_shared<Meta::Models::ModelsService>(*_made.itemsManager, *_made.itemEntityFactory,
                                                                        *_made.localStorage, *PlainConverter());
    Register<Meta::Models::IModelsService>(_made.modelsService);
    // The platform services ask for the tutorial and the completed models through their own seam.
    Services::ServicesProvider::RegisterService<Links::IPlayerProgressLink>(
        std::static_pointer_cast<Links::IPlayerProgressLink>(
            std::make_shared<App::Links::PlayerProgressLink>(*_made.modelsService)));
}

void ApplicationStarter::RegisterItemVisualsAndSound() {
    // Loaded earlier, in RegisterCooldownsAndOffers, because the offers reader filters by it; this
    // step only publishes the same object.
    Register<ItemConfigs::IItemVisualParameters>(_made.itemVisuals);
    // Without a sound player neither the service nor its ISoundLink is registered, so code that
    // asks for either has to cope with finding none. The ambient sound below is started
    // separately.
    if (auto* soundPlayer = _soundPlayerService.Get()) {
        Register<Sound::SoundPlayerService>(soundPlayer);
        soundPlayer->Initialize(LoadConfig<Sound::SoundStorage>("SoundStorage"), _made.settingsManager.get());
        // The building game asks for its sounds through its own seam (not a service of the table).
        Services::ServicesProvider::RegisterService<Links::ISoundLink>(
            std::static_pointer_cast<Links::ISoundLink>(std::make_shared<Links::SoundPlayerLink>(*soundPlayer)));
    }
    if (auto* ambient = _ambientSound.Get()) ambient->Initialize();
}

void ApplicationStarter::RegisterWindowsMarathonAndRank() {
    // Windows tell the small banner when they open and close.
    Services::ServicesProvider::RegisterService<Links::IOverlayBannerLink>(
        std::static_pointer_cast<Links::IOverlayBannerLink>(
            std::make_shared<Meta::Advertising::Banners::OverlayBannerLink>()));
    // Needs the locator from RegisterCostTypesAndLayers and the templates in _windowReferences,
    // which this class never fills itself: whoever sets up the component has to do so before the
    // routine gets here.
    Register<Windows::WindowService>(std::make_shared<Windows::WindowService>(*_made.layerLocator, _windowReferences));
    auto marathons =
        std::make_shared<Features::Marathon::DailyMarathonManager>(*_made.localStorage, *TypeNameConverter());
    Register<Features::Marathon::DailyMarathonManager>(marathons);
    // The lobby screen asks about the marathon through its own seam.
    Services::ServicesProvider::RegisterService<Meta::Marathon::IDailyMarathonAvailability>(
        std::static_pointer_cast<Meta::Marathon::IDailyMarathonAvailability>(marathons));
    // The lobby's selection offers the marathon's and the event's models through these.
    {
        namespace Lobby = ApplicationState::LobbyState;
        Services::ServicesProvider::RegisterService<Lobby::Selection::IDailyRewardsButtonLink>(
            std::make_shared<Lobby::Events::DailyRewardsButtonLink>());
        Services::ServicesProvider::RegisterService<Lobby::Selection::IChristmasEventButtonLink>(
            std::make_shared<Lobby::Events::ChristmasEventButtonLink>());
    }
    auto playerRank = std::make_shared<Features::PlayerRank::PlayerRankService>(*PlainConverter());
    Register<Features::PlayerRank::IPlayerRankService>(playerRank);
    // The game controller and the advertisement manager reach the rank through their own seams.
    auto playerRankLinks = std::make_shared<App::Links::PlayerRankLinks>(*playerRank);
    // One links object serves both keys, and each cast shares its ownership, so it lives as long
    // as either registration holds it.
    Services::ServicesProvider::RegisterService<Links::IPlayerRankLink>(
        std::static_pointer_cast<Links::IPlayerRankLink>(playerRankLinks));
    Services::ServicesProvider::RegisterService<Links::IPlayerRankGateLink>(
        std::static_pointer_cast<Links::IPlayerRankGateLink>(playerRankLinks));
}

// The showcase is registered before advertising is initialized, so it can be found from the first
// moment. Building it dereferences the asset service found in the registry, which relies on
// RegisterAssets having run.
void ApplicationStarter::StartAdvertisingAndInternetCheck() {
    // The house ads show models of the catalogue.
    Services::ServicesProvider::RegisterService<Meta::Advertising::Network::IHouseAdShowcase>(
        std::static_pointer_cast<Meta::Advertising::Network::IHouseAdShowcase>(
            std::make_shared<App::Ads::CatalogueShowcase>(
                *_made.modelsService, *Services::ServicesProvider::GetService<Assets::IAssetsCoreService>())));
    // The callback only writes a log line; the start sequence does not wait for advertising to be
    // ready.
    if (auto* ads = _advertisementManager.Get())
        ads->Initialize([] { Engine::Log::Info("[ApplicationStarter] Advertising started"); });
    if (auto* internet = Meta::Internet::InternetCheckManager::Instance()) {
        internet->Init();
        // The game scene and the lobby watch the connection through their seam.
        Services::ServicesProvider::RegisterService<Links::IInternetLink>(static_cast<Links::IInternetLink*>(internet));
    }
}

void ApplicationStarter::RegisterFactories() {
    auto factoryProvider = std::make_shared<Services::FactoryProviderService>();
    // The lobby factory is added before the provider is registered, so whoever finds the provider
    // can already ask it for that factory.
    factoryProvider->RegisterFactory<ApplicationState::LobbyState::Factory::ILobbyFactory>(
        ApplicationState::LobbyState::Factory::LobbyFactory::Create());
    Register<Services::IFactoryProviderService>(factoryProvider);
}

// Decides in two stages, the second overriding the first. With the tutorial complete and no model
// asked for, the result is the lobby; with the tutorial complete and --model 7 given, the result
// is the game scene with model 7 selected, provided the catalogue has it. As a side effect the
// selected model may change.
std::optional<Scenes::Scene> ApplicationStarter::ChooseFirstScene() {
    // The game while the first-model tutorial is unfinished, else the lobby.
    auto& modelsService = *_made.modelsService;
    const bool modelTutorialComplete = Features::Tutorial::TutorialService::Instance()->IsModelTutorialComplete();
    Scenes::Scene first = modelTutorialComplete ? Scenes::Scene::Lobby : Scenes::Scene::Game;
    // An unfinished tutorial starts on the first model in the list. The check for an empty list
    // guards the call to front, which is undefined on an empty container; in that case the
    // selection is left alone.
    if (!modelTutorialComplete && !modelsService.AllModelsItemEntitiesList().empty())
        modelsService.SetModelSelected(modelsService.AllModelsItemEntitiesList().front().Id);
    // A model asked for on the command line opens straight in the game scene.
    if (const int asked = Engine::Engine::Instance() ? Engine::Engine::Instance()->options().modelId : 0; asked != 0) {
        // Selecting also serves as the check, since false means the catalogue lacks the id. An id
        // of 0 never gets here: it stands for no request, as does a missing engine instance.
        if (!modelsService.SelectCatalogueModel(asked)) {
            // Joins the ids for the message, with the separator placed before every id but the
            // first: 3 and 8 give "3", then "3, 8".
            std::string known;
            for (std::int32_t id : modelsService.GetAllModelsId())
                known += (known.empty() ? "" : ", ") + std::to_string(id);
            Engine::Log::Error("[ApplicationStarter] --model {0}: the catalogue holds {1}", asked, known);
            // The engine instance needs no check here, because a nonzero id can only have come
            // from its options. The empty result that follows makes the routine stop before it
            // loads a scene.
            Engine::Engine::Instance()->Quit(2);
            return std::nullopt;
        }
        // Replaces the lobby even when the tutorial is complete, and the model just selected takes
        // the place of the tutorial's first model.
        first = Scenes::Scene::Game;
    }
    return first;
}

}  // namespace Kestrum::Infrastructure::Start
