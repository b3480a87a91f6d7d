#pragma once
// The lobby factory: knows the lobby's templates and which layout is in use. The layout comes
// from the lobby configuration read once, when the factory is made, so it holds for the run.
#include "application/windows/LayerType.h"
#include "lobby/factory/ILobbyFactory.h"
#include "lobby/factory/LobbyAssetsConfig.h"
#include "lobby/factory/LobbyConfig.h"

namespace Kestrum::Engine {
class Transform;
}
namespace Kestrum::Infrastructure::Windows {
class ILayerLocator;
}

namespace Kestrum::ApplicationState::LobbyState::Factory {

class LobbyFactory final : public ILobbyFactory {
public:
    /// `layerLocator` (borrowed; null: no layers) tells where the current scene's layers are.
    LobbyFactory(Infrastructure::Windows::ILayerLocator* layerLocator, LobbyAssetsConfig assets, LobbyConfig config);

    /// Made as the start sequence makes it: the layer locator of the service registry, the lobby's
    /// templates from the assets service and the lobby configuration through remote configuration
    /// (its shipped default until there is one).
    static std::shared_ptr<LobbyFactory> Create();

    /// Throws std::invalid_argument when the scene has no overlay layer.
    void CreateLobbyHeader() override;
    /// Throws std::invalid_argument when the scene has no overlay or no screen layer.
    std::unique_ptr<Navigation::ILobbyNavigationController> CreateLobbyNavigationController() override;
    Engine::GameObject* CreateShelfBehaviour(Engine::RectTransform& parent, glm::vec2 anchoredPos) override;
    Engine::GameObject* CreateModelLobbyPreview() override;

    const LobbyConfig& Config() const { return _config; }
    LobbyAssetsConfig& Assets() { return _assets; }

    /// The templates for a layout: header and bar of B only for exactly VariantB, the screen of A
    /// only for exactly VariantA.
    const LobbyTemplate& HeaderTemplate() const;
    const LobbyTemplate& NavigationBarTemplate() const;
    const LobbyTemplate& LobbyScreenTemplate() const;

private:
    Engine::Transform& RequireLayer(Infrastructure::Windows::LayerType type) const;

    Infrastructure::Windows::ILayerLocator* _layerLocator;
    LobbyAssetsConfig _assets;
    LobbyConfig _config;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Factory
