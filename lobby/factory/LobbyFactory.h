#pragma once
// The lobby factory: knows the lobby's templates and which layout is in use. The layout comes
// from the lobby configuration read once, when the factory is made, so it holds for the run.
#include <functional>

#include "lobby/factory/ILobbyFactory.h"
#include "lobby/factory/LobbyAssetsConfig.h"
#include "lobby/factory/LobbyConfig.h"

namespace Kestrum::Engine {
class Transform;
}

namespace Kestrum::ApplicationState::LobbyState::Factory {

/// Where the factory puts what it builds: the containers of the current scene's layers.
struct LobbyLayers {
    std::function<Engine::Transform*()> screen;
    std::function<Engine::Transform*()> overlay;
};

class LobbyFactory final : public ILobbyFactory {
public:
    LobbyFactory(LobbyLayers layers, LobbyAssetsConfig assets, LobbyConfig config);

    /// Made as the start sequence makes it: the lobby's templates from the assets service and the
    /// lobby configuration through remote configuration (its shipped default until there is one).
    static std::shared_ptr<LobbyFactory> Create(LobbyLayers layers);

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
    Engine::Transform& RequireLayer(const std::function<Engine::Transform*()>& find, const char* name) const;

    LobbyLayers _layers;
    LobbyAssetsConfig _assets;
    LobbyConfig _config;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Factory
