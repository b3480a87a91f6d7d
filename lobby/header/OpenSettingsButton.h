#pragma once
// The settings button: opens the settings window, once the lobby tutorial is complete.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
}

namespace Kestrum::ApplicationState::LobbyState::Header {

class OpenSettingsButton final : public Engine::Component {
public:
    /// The button on the same object when none is set.
    Engine::Ref<Engine::Button> button;

    /// Opens the settings window; nothing before the lobby tutorial is complete.
    void ActionOpenSettings();

    void Start() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionId _subscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Header
