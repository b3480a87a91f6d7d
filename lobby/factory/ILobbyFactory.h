#pragma once
// Builds the lobby's pieces for the layout in use.
#include <memory>

#include <glm/glm.hpp>

#include "lobby/navigation/ILobbyNavigationController.h"

namespace Kestrum::Engine {
class GameObject;
class RectTransform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Factory {

class ILobbyFactory {
public:
    virtual ~ILobbyFactory() = default;
    /// The layout's header under the overlay layer.
    virtual void CreateLobbyHeader() = 0;
    /// The layout's bar under the overlay layer and both screens under the screen layer, shop first.
    virtual std::unique_ptr<Navigation::ILobbyNavigationController> CreateLobbyNavigationController() = 0;
    /// One shelf under `parent`, at `anchoredPos`, unrotated, at unit scale; its root (null without a template).
    virtual Engine::GameObject* CreateShelfBehaviour(Engine::RectTransform& parent, glm::vec2 anchoredPos) = 0;
    /// The 3D model preview at the scene's root; its root (null without a template).
    virtual Engine::GameObject* CreateModelLobbyPreview() = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Factory
