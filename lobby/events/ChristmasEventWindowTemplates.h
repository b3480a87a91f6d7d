#pragma once
// The event's info and reward windows as templates, and the template of one gift's view.
#include <memory>

namespace Kestrum::Engine {
class Template;
class Transform;
class RectTransform;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Events {

std::shared_ptr<const Engine::Template> ChristmasEventInfoWindowTemplate();
std::shared_ptr<const Engine::Template> ChristmasEventRewardWindowTemplate();
std::shared_ptr<const Engine::Template> ChristmasEventGiftViewTemplate();
/// A wrapped present (box, lid and ribbon) of `size` centred in `parent`; the box's image is answered
/// through `boxOut` so its colour can change.
Engine::RectTransform* GiftBox(Engine::Transform& parent, float size, Engine::RectTransform** boxOut = nullptr);

}  // namespace Kestrum::ApplicationState::LobbyState::Events
