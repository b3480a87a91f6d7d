/*
 * Creates the lobby's layer canvases, then the mediator, and then the loader that reaches the
 * mediator through a callback; an autoplay object joins them only when the engine's options ask
 * for it.
 */
#include "lobby/builders/LobbySceneBuilder.h"

#include "application/scenes/PostSceneLoaders.h"
#include "application/windows/LayerContainer.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "lobby/autoplay/LobbyAutoplay.h"
#include "lobby/mediator/LobbyMediator.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

using Infrastructure::Windows::LayerContainer;
using Infrastructure::Windows::LayerType;

void BuildLobbyScene(Engine::Scene&) {
    // The gaps between the orders leave room for views with an order of their own, such as the
    // rank view at 15, above the overlay and below the windows.
    LayerContainer::CreateLayerCanvas(LayerType::Screen, 0);
    LayerContainer::CreateLayerCanvas(LayerType::Overlay, 10);
    LayerContainer::CreateLayerCanvas(LayerType::Window, 20);

    auto* mediator = Engine::GameObject::Create("LobbyMediator")->AddComponent<Mediator::LobbyMediator>();
    auto* loader = Engine::GameObject::Create("LobbyPostSceneLoader")
                       ->AddComponent<Infrastructure::Scenes::LobbyPostSceneLoader>();
    Engine::Ref<Mediator::LobbyMediator> ref(mediator);
    // Looks the mediator up through the Ref at each call instead of keeping a raw pointer.
    loader->lobbyMediator = [ref]() -> Infrastructure::Scenes::ISceneController* { return ref.Get(); };
    if (Engine::Engine::Instance() && Engine::Engine::Instance()->options().autoplay)
        Engine::GameObject::Create("LobbyAutoplay")->AddComponent<Autoplay::LobbyAutoplay>();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
