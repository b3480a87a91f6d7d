#pragma once
// The lobby's screens as scene builders: the main screen of each layout and the shop screen.
#include <functional>

#include <glm/glm.hpp>

namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine
namespace Kestrum::ApplicationState::LobbyState::Selection {
class BaseModelSelectionView;
}

namespace Kestrum::ApplicationState::LobbyState::Builders {

/// The colours of a main screen: its sky, the card behind the model and the glow around it.
struct ScreenLook {
    glm::vec4 skyTop;
    glm::vec4 skyBottom;
    glm::vec4 card;
    glm::vec4 glow;
};

/// Builds a layout's model selection into the screen's safe area and answers it.
using SelectionBuilder = std::function<Selection::BaseModelSelectionView*(Engine::Transform& area, const ScreenLook&)>;

/// A main screen: its background, the layout's selection and the banner block.
Engine::GameObject* BuildLobbyScreen(Engine::Transform* parent, const char* name, const ScreenLook& look,
                                     const SelectionBuilder& selection);
/// The shelf layout's main screen: the models on shelves.
Engine::GameObject* BuildLobbyScreenVariantB(Engine::Transform* parent);
/// The shop screen: its title over an empty counter until the shop's offers arrive.
Engine::GameObject* BuildShopScreen(Engine::Transform* parent);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
