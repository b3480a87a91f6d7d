/*
 * Turns the tutorial service's two completion flags into yes or no answers for the lobby and the
 * game screen. The flags are read afresh on each call, so callers must ask again after a stage
 * ends.
 */
#include "game/tutorial/TutorialGating.h"

#include "engine/scene/GameObject.h"
#include "game/tutorial/TutorialService.h"

namespace Kestrum::Features::Tutorial {

// Without a tutorial service (tools, tests of other screens) nothing is held back.
bool TutorialGating::LobbyControlsEnabled() {
    auto* tutorial = TutorialService::Instance();
    return !tutorial || tutorial->IsLobbyTutorialComplete();
}

bool TutorialGating::GameControlsVisible() {
    auto* tutorial = TutorialService::Instance();
    return !tutorial || tutorial->IsModelTutorialComplete();
}

// Sets each object either way, overriding its earlier state; empty references are skipped.
void TutorialGating::ApplyToTutorialHiddenObjects(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
    const bool visible = GameControlsVisible();
    for (const auto& object : objects)
        if (object) object->SetActive(visible);
}

}  // namespace Kestrum::Features::Tutorial
