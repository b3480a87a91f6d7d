/*
 * Marks the tutorials done before loading the start scene, and counts lobby frames in a counter
 * that each caller owns.
 */
#include "app/dev/LobbyShowcaseSteps.h"

#include "application/links/Links.h"
#include "application/scenes/SceneTypes.h"
#include "engine/scene/World.h"
#include "persistence/storage/DataStorageService.h"

namespace Kestrum::Dev {

using namespace Kestrum::Infrastructure;

void StartPastTheLobbyTutorials() {
    Storage::DataStorageService save;
    save.SetInt("tutorial_completed", 1);
    save.SetInt("tutorial_completed_2", 1);
    Engine::World::Instance()->LoadScene("ApplicationStarter");
}

bool LobbyShownLongEnough(int& lobbyFrames) {
    auto* scenes = Links::FindLink<Scenes::IScenesManager>();
    // Frames outside the lobby neither count nor reset the counter; the 90th frame in the lobby is
    // the first to return true.
    if (!scenes || scenes->CurrentScene() != Scenes::Scene::Lobby) return false;
    return ++lobbyFrames >= ShowcaseFramesInLobby;
}

}  // namespace Kestrum::Dev
