#include "lobby/builders/LobbySceneBuilder.h"

#include "application/scenes/PostSceneLoaders.h"
#include "application/toolkit/UiKit.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "lobby/autoplay/LobbyAutoplay.h"
#include "lobby/mediator/LobbyMediator.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

namespace {

void LayerCanvas(const char* name, int sortingOrder) {
    auto* canvas = Engine::GameObject::Create(std::string(name) + "Canvas");
    Toolkit::UiKit::ScreenCanvas(*canvas, sortingOrder);
    Toolkit::UiKit::Fill(name, canvas->transform());
}

}  // namespace

void BuildLobbyScene(Engine::Scene&) {
    LayerCanvas(ScreenLayerName, 0);
    LayerCanvas(OverlayLayerName, 10);
    LayerCanvas(WindowLayerName, 20);

    auto* mediator = Engine::GameObject::Create("LobbyMediator")->AddComponent<Mediator::LobbyMediator>();
    auto* loader = Engine::GameObject::Create("LobbyPostSceneLoader")->AddComponent<Infrastructure::Scenes::LobbyPostSceneLoader>();
    Engine::Ref<Mediator::LobbyMediator> ref(mediator);
    loader->lobbyMediator = [ref]() -> Infrastructure::Scenes::ISceneController* { return ref.Get(); };
    if (Engine::Engine::Instance() && Engine::Engine::Instance()->options().autoplay)
        Engine::GameObject::Create("LobbyAutoplay")->AddComponent<Autoplay::LobbyAutoplay>();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
