#pragma once
// What the two tutorial stages hold back until they are done: the lobby's controls (until a model
// was started from the lobby) and the game screen's extra controls (until the first model is built).
#include <vector>

#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class GameObject;
}

namespace Kestrum::Features::Tutorial {

class TutorialGating {
public:
    /// Lobby slots, arrows, navigation, shop, settings and marathon buttons respond.
    static bool LobbyControlsEnabled();
    /// The game screen's tutorial-hidden objects show.
    static bool GameControlsVisible();
    /// Shows the objects exactly when the model tutorial is complete.
    static void ApplyToTutorialHiddenObjects(const std::vector<Engine::Ref<Engine::GameObject>>& objects);
};

}  // namespace Kestrum::Features::Tutorial
