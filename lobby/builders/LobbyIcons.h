#pragma once
// The lobby's small pictures drawn from shapes, in UI units of the 1080 x 1920 reference screen:
// the gem, the gear of the settings button, the house and the shopping bag of the bar. Each is
// built centred in a new child of `parent` of `size` and answers its root.
#include <glm/glm.hpp>

namespace Kestrum::Engine {
class RectTransform;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Builders {

Engine::RectTransform* GemIcon(Engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset, float size);
/// `hole` colours the hub: the colour of what lies behind.
Engine::RectTransform* GearIcon(Engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset, float size,
                                const glm::vec4& color, const glm::vec4& hole);
Engine::RectTransform* HouseIcon(Engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset, float size,
                                 const glm::vec4& color);
Engine::RectTransform* BagIcon(Engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset, float size,
                               const glm::vec4& color);

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
