#pragma once
#include "engine/scene/Object.h"
#include "lobby/navigation/NavigationButtonBase.h"

namespace Kestrum::Engine {
class GameObject;
}

namespace Kestrum::ApplicationState::LobbyState::Navigation {

/// The carousel layout's bar button: a marking shows under the selected one.
class NavigationButtonVariantA final : public NavigationButtonBase {
public:
    Engine::Ref<Engine::GameObject> selectedMark;

    void SetSelected() override;
    void SetUnSelected() override;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
