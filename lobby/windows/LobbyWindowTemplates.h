#pragma once
// The lobby's pop-up windows as templates for the window service: the settings window and the
// window shown while a rewarded video loads.
#include <memory>

namespace Kestrum::Engine {
class Template;
}

namespace Kestrum::ApplicationState::LobbyState::Windows {

std::shared_ptr<const Engine::Template> SettingsWindowTemplate();
std::shared_ptr<const Engine::Template> AdsLoadingWindowTemplate();

}  // namespace Kestrum::ApplicationState::LobbyState::Windows
