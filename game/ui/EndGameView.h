#pragma once
// Marks the root of the completion screen's layout.
#include "engine/scene/Component.h"

namespace Kestrum::ApplicationState::GameState::UI {

class EndGameView final : public Engine::Component {};

}  // namespace Kestrum::ApplicationState::GameState::UI
