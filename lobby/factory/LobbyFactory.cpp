/*
 * Builds the lobby's objects by calling templates, choosing between the two layouts by the
 * configured variant. Create gathers the layer locator, the templates and the configuration; the
 * header and navigation methods then find their scene layers through RequireLayer and run the
 * matching templates under them. A missing layer throws, whereas a missing template is logged or
 * passed on as null, so the rest of the lobby can still be built.
 */
#include "lobby/factory/LobbyFactory.h"

#include <stdexcept>

#include "application/assets/IAssetsCoreService.h"
#include "application/links/Links.h"
#include "application/windows/ILayerLocator.h"
#include "application/windows/ITechWindowService.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "lobby/builders/LobbyTemplates.h"
#include "lobby/navigation/LobbyNavigationController.h"

namespace Kestrum::ApplicationState::LobbyState::Factory {

using Navigation::BaseScreenView;
using Navigation::LobbyScreenType;

LobbyFactory::LobbyFactory(Infrastructure::Windows::ILayerLocator* layerLocator, LobbyAssetsConfig assets,
                           LobbyConfig config)
    : _layerLocator(layerLocator), _assets(std::move(assets)), _config(std::move(config)) {}

std::shared_ptr<LobbyFactory> LobbyFactory::Create() {
    using Infrastructure::Links::FindLink;
    // Without an assets service this stays null, and FromAsset then logs it and leaves every
    // template empty.
    const nlohmann::json* asset = nullptr;
    if (auto* assets = FindLink<Infrastructure::Assets::IAssetsCoreService>()) asset = assets->LobbyAssetsConfig();
    LobbyConfig config = LobbyConfig::Load();
    Engine::Log::Info("[LobbyFactory] The lobby uses {0} ({1})", ToString(config.VariantType), config.ConfigName);
    return std::make_shared<LobbyFactory>(FindLink<Infrastructure::Windows::ILayerLocator>(),
                                          LobbyAssetsConfig::FromAsset(asset, Builders::LobbyTemplates()),
                                          std::move(config));
}

const LobbyTemplate& LobbyFactory::HeaderTemplate() const {
    return _config.VariantType == LobbyVariantType::VariantB ? _assets.HeaderViewTemplateVariantB
                                                             : _assets.HeaderViewTemplateVariantA;
}

const LobbyTemplate& LobbyFactory::NavigationBarTemplate() const {
    return _config.VariantType == LobbyVariantType::VariantB ? _assets.NavigationBarViewTemplateVariantB
                                                             : _assets.NavigationBarViewTemplateVariantA;
}

// Tests for VariantA where the two selectors above test for VariantB, which matters for numbers
// that name no layout: a variant of 2 gets the header and bar of A with the screen of B.
const LobbyTemplate& LobbyFactory::LobbyScreenTemplate() const {
    return _config.VariantType == LobbyVariantType::VariantA ? _assets.LobbyScreenTemplateVariantA
                                                             : _assets.LobbyScreenTemplateVariantB;
}

// The layer is looked up on each call and not cached. A null locator, a type absent from its map
// and a null entry all end in the same exception, so callers may use the reference unchecked;
// LobbyMediator::Init catches it.
Engine::Transform& LobbyFactory::RequireLayer(Infrastructure::Windows::LayerType type) const {
    Engine::Transform* layer = nullptr;
    if (_layerLocator)
        if (auto it = _layerLocator->Layers().find(type); it != _layerLocator->Layers().end()) layer = it->second;
    if (!layer)
        throw std::invalid_argument(std::string("[LobbyFactory] The scene has no ") +
                                    Infrastructure::Windows::ToString(type) + " layer");
    return *layer;
}

void LobbyFactory::CreateLobbyHeader() {
    Engine::Transform& overlay = RequireLayer(Infrastructure::Windows::LayerType::Overlay);
    if (const auto& header = HeaderTemplate())
        header(&overlay);
    else
        Engine::Log::Error("[LobbyFactory] There is no header template for {0}", ToString(_config.VariantType));
}

std::unique_ptr<Navigation::ILobbyNavigationController> LobbyFactory::CreateLobbyNavigationController() {
    Engine::Transform& overlay = RequireLayer(Infrastructure::Windows::LayerType::Overlay);
    Navigation::NavigationBarView* bar = nullptr;
    if (const auto& barTemplate = NavigationBarTemplate())
        if (Engine::GameObject* root = barTemplate(&overlay)) bar = root->GetComponent<Navigation::NavigationBarView>();
    // The bar is null when its template is empty, builds nothing or has no NavigationBarView on
    // its root. The controller works without one, so this is only logged.
    if (!bar) Engine::Log::Error("[LobbyFactory] There is no navigation bar for {0}", ToString(_config.VariantType));

    Engine::Transform& screenLayer = RequireLayer(Infrastructure::Windows::LayerType::Screen);
    // A screen that can't be built becomes a null reference and still gets its entry in the map;
    // the controller passes over it and logs an error when it is selected.
    auto screen = [&](const LobbyTemplate& source) -> Engine::Ref<BaseScreenView> {
        Engine::GameObject* root = source ? source(&screenLayer) : nullptr;
        return Engine::Ref<BaseScreenView>(root ? root->GetComponent<BaseScreenView>() : nullptr);
    };
    Navigation::LobbyNavigationController::ScreenMap screens;
    screens.emplace_back(LobbyScreenType::Shop, screen(_assets.ShopScreenTemplate));
    screens.emplace_back(LobbyScreenType::Lobby, screen(LobbyScreenTemplate()));

    auto* internet = Infrastructure::Links::FindLink<Infrastructure::Links::IInternetLink>();
    // Captures nothing and looks the service up at each call, so the controller may keep it longer
    // than the factory lives.
    auto showNoInternet = [] {
        if (auto* tech = Infrastructure::Links::FindLink<Infrastructure::Windows::ITechWindowService>())
            tech->Show(Infrastructure::Windows::TechWindowType::NoInternet);
    };
    return std::make_unique<Navigation::LobbyNavigationController>(bar, std::move(screens), internet, showNoInternet);
}

Engine::GameObject* LobbyFactory::CreateShelfBehaviour(Engine::RectTransform& parent, glm::vec2 anchoredPos) {
    // Calling an empty std::function throws std::bad_function_call, so the template is tested
    // first.
    if (!_assets.ShelfBehaviourTemplate) return nullptr;
    Engine::GameObject* shelf = _assets.ShelfBehaviourTemplate(&parent.transform());
    if (!shelf) return nullptr;
    Engine::Transform& t = shelf->transform();
    t.SetParent(&parent.transform(), false);
    // Placement comes after the template has run and replaces what it set; a root without a
    // RectTransform gets no position here.
    if (auto* rect = shelf->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition(anchoredPos);
    // glm::quat takes w first, so this is the identity rotation.
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    return shelf;
}

Engine::GameObject* LobbyFactory::CreateModelLobbyPreview() {
    return _assets.ModelLobbyPreviewTemplate ? _assets.ModelLobbyPreviewTemplate(nullptr) : nullptr;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Factory
