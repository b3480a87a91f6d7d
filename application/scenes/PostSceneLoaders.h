#pragma once
#include <functional>

#include "application/scenes/SceneTypes.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::Scenes {

/// Something a post-scene loader initialises and waits for (the game controller, the lobby mediator).
class ISceneController {
public:
    virtual ~ISceneController() = default;
    /// Starts the controller's initialisation.
    virtual void InitializeScene() = 0;
    /// True once the controller has finished loading.
    virtual bool IsSceneReady() const = 0;
};

/// The game scene's loader: initialises the game controller and waits for its load to complete.
class GamePostSceneLoader final : public Engine::Component, public IPostSceneLoader {
public:
    /// The game controller (set by the scene); without one the scene is ready at once.
    std::function<ISceneController*()> gameController;
    bool IsReady() const override { return _isReady; }
    void Load() override;

private:
    Engine::Routine LoadRoutine();
    bool _isReady = false;
};

/// The lobby's loader: initialises the lobby mediator and waits until it reports it is initialised.
class LobbyPostSceneLoader final : public Engine::Component, public IPostSceneLoader {
public:
    /// The lobby mediator (the scene's singleton); without one the lobby is ready at once.
    std::function<ISceneController*()> lobbyMediator;
    bool IsReady() const override { return _isReady; }
    void Load() override;

private:
    Engine::Routine LoadRoutine();
    bool _isReady = false;
};

}  // namespace Kestrum::Infrastructure::Scenes
