#pragma once
// Pieces the lobby's scene builders share.
#include <string>

#include <glm/glm.hpp>

#include "application/sound/SoundType.h"

namespace Kestrum::Engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Builders {

/// A root that fills `parent` (or a new root object when there is none).
Engine::RectTransform* FillRoot(const std::string& name, Engine::Transform* parent);
/// The button clicks with `sound` through the sound service.
void ClickSound(Engine::Button& button,
                Infrastructure::Sound::SoundType sound = Infrastructure::Sound::SoundType::ButtonClickType1);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
