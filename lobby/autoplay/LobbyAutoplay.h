#pragma once
// The game playing itself in the lobby: once the lobby shows, it looks at it a moment, then
// visits the shop when a gem pack is affordable (ShopAutoplay) and presses the button that plays
// the selected model, through the real input path.
#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace Kestrum::ApplicationState::LobbyState::Autoplay {

class LobbyAutoplay final : public Engine::Component {
public:
    /// Seconds the lobby is looked at before the press.
    float lookSeconds = 1.5f;

    void Start() override;

private:
    Engine::Routine Play();
    /// A press and release at `point` through the real input path.
    Engine::Routine Press(glm::vec2 point);
};

}  // namespace Kestrum::ApplicationState::LobbyState::Autoplay
