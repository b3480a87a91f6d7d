/*
 * Gives each development scene a name in the world it is passed and pairs that name with a
 * builder. The function calls no builder itself. Builders that take just the scene are registered
 * directly, and the others are wrapped in a lambda.
 */
#include "app/dev/DevelopmentScenes.h"

#include "app/dev/CompletionDevScene.h"
#include "app/dev/EventsDevScene.h"
#include "app/dev/ExperimentsDevScene.h"
#include "app/dev/HouseAdDevScene.h"
#include "app/dev/LobbyDevScene.h"
#include "app/dev/RankUpDevScene.h"
#include "app/dev/WindowsDevScene.h"
#include "app/gallery/GalleryScene.h"
#include "app/gallery/GalleryUi.h"
#include "engine/scene/World.h"

namespace Kestrum {

void RegisterDevelopmentScenes(Engine::World& world) {
    world.RegisterScene("gallery", Gallery::BuildGalleryScene);
    // This builder takes no scene, so the lambda drops the argument.
    world.RegisterScene("ui-gallery", [](Engine::Scene&) { BuildGalleryUi(); });
    // The lambdas fix the flags, since default arguments are lost through a function pointer. Here
    // the offer is made and no video is watched.
    world.RegisterScene("completion", [](Engine::Scene& scene) { Dev::BuildCompletionDevScene(scene, true); });
    world.RegisterScene("completion-single", [](Engine::Scene& scene) { Dev::BuildCompletionDevScene(scene, false); });
    world.RegisterScene("completion-merge",
                        [](Engine::Scene& scene) { Dev::BuildCompletionDevScene(scene, true, true); });
    world.RegisterScene("completion-rank-up", Dev::BuildRankUpDevScene);
    world.RegisterScene("house-ad", Dev::BuildHouseAdDevScene);
    world.RegisterScene("windows-notice", Dev::BuildWindowsNoticeDevScene);
    world.RegisterScene("windows-popup", Dev::BuildWindowsPopupDevScene);
    // Leaves the lobby's remote configuration alone, whereas "lobby-a" puts a carousel answer in
    // front of it.
    world.RegisterScene("lobby-b", Dev::BuildLobbyDevScene);
    world.RegisterScene("lobby-a", Dev::BuildLobbyVariantADevScene);
    world.RegisterScene("lobby-settings", Dev::BuildLobbySettingsDevScene);
    world.RegisterScene("lobby-marathon", Dev::BuildMarathonDevScene);
    world.RegisterScene("lobby-gifts", Dev::BuildGiftsDevScene);
    world.RegisterScene("experiments", Dev::BuildExperimentsDevScene);
}

}  // namespace Kestrum
