#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace Kestrum::Infrastructure::Scenes {

/// The game's own scenes; the unloading scene "Empty" has no value.
enum class Scene : std::int32_t { ApplicationStarter = 0, Lobby = 1, Game = 2 };

std::string ToString(Scene scene);

/// A component of a loaded scene that initialises the scene's controller; the loading screen
/// stays up until it is ready.
class IPostSceneLoader {
public:
    virtual ~IPostSceneLoader() = default;
    virtual bool IsReady() const = 0;
    virtual void Load() = 0;
};

class IScenesManager {
public:
    virtual ~IScenesManager() = default;
    /// Raised with the scene that has just been shown.
    Engine::Event<Scene> SceneLoaded;
    /// Raised as soon as a transition begins.
    Engine::Event<> SceneTransitionStarted;
    virtual Scene CurrentScene() const = 0;
    /// Starts a transition behind the loading screen; returns at once.
    virtual void LoadScene(Scene scene) = 0;
};

}  // namespace Kestrum::Infrastructure::Scenes
