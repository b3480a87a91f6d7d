#pragma once
// The marathon window's template (window type NewbeeMarathon) and the template of one day's view.
#include <memory>

namespace Kestrum::Engine {
class Template;
}

namespace Kestrum::ApplicationState::LobbyState::Events {

std::shared_ptr<const Engine::Template> DailyMarathonWindowTemplate();
std::shared_ptr<const Engine::Template> DailyMarathonDayViewTemplate();

}  // namespace Kestrum::ApplicationState::LobbyState::Events
