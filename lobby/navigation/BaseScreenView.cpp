/*
 * Shows and hides a screen by switching its whole object on and off; the scroll target is ignored
 * here.
 */
#include "lobby/navigation/BaseScreenView.h"

#include "engine/scene/GameObject.h"

namespace Kestrum::ApplicationState::LobbyState::Navigation {

void BaseScreenView::Show(const std::string&) { gameObject().SetActive(true); }

void BaseScreenView::Hide(const std::string&) { gameObject().SetActive(false); }

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
