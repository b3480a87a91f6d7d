#pragma once
// The shelf layout's pieces as scene builders: the model selection with its shelves, arrows and
// action buttons, and the shelf template of nine slots the lobby factory makes shelves from.
namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine
namespace Kestrum::ApplicationState::LobbyState::Selection {
class BaseModelSelectionView;
}

namespace Kestrum::ApplicationState::LobbyState::Builders {

/// The shelves selection in the main screen's safe `area`.
Selection::BaseModelSelectionView* BuildShelvesSelection(Engine::Transform& area);
/// One shelf: three rows of three slots on planks, 1080 x 1060 UI units.
Engine::GameObject* BuildShelf(Engine::Transform* parent);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
