/*
 * Starts the game with the lobby tutorials done and switches the lobby to its shop. The first
 * update launches the start sequence; later ones wait for the lobby and then select the screen a
 * single time, passing on the scroll target.
 */
#include "app/dev/ShopDevScene.h"

#include <string>

#include "app/dev/LobbyShowcaseSteps.h"
#include "application/links/Links.h"
#include "application/scenes/SceneTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "lobby/mediator/LobbyMediator.h"

namespace Kestrum::Dev {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;

class ShopShowcase final : public Component {
public:
    std::string scrollTo;

    void Update() override {
        if (!_started) {
            _started = true;
            StartPastTheLobbyTutorials();
            return;
        }
        // Once the shop has been selected, the first test ends the update and the frame count
        // stops.
        if (_shown || !LobbyShownLongEnough(_lobbyFrames)) return;
        auto* mediator = ApplicationState::LobbyState::Mediator::LobbyMediator::Instance();
        // Comes before the flag is set, so a lobby that has no navigation yet is tried again on
        // the next frame.
        if (!mediator || !mediator->LobbyNavigationController()) return;
        _shown = true;
        mediator->LobbyNavigationController()->SelectScreen(
            ApplicationState::LobbyState::Navigation::LobbyScreenType::Shop, scrollTo);
    }

private:
    bool _started = false;
    bool _shown = false;
    int _lobbyFrames = 0;
};

void BuildShowcase(const std::string& scrollTo) {
    auto* object = GameObject::Create("ShopShowcase");
    // Keeps the component alive while its own first update replaces the scene.
    DontDestroyOnLoad(*object);
    object->AddComponent<ShopShowcase>()->scrollTo = scrollTo;
}

}  // namespace

void BuildShopDevScene(Scene&) { BuildShowcase(""); }
void BuildShopGemsDevScene(Scene&) { BuildShowcase("Gems"); }

}  // namespace Kestrum::Dev
