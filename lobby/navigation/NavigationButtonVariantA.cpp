/*
 * Shows the selection by switching one mark object on or off; a button without a mark works on and
 * shows no difference.
 */
#include "lobby/navigation/NavigationButtonVariantA.h"

#include "engine/scene/GameObject.h"

namespace Kestrum::ApplicationState::LobbyState::Navigation {

void NavigationButtonVariantA::SetSelected() {
    if (selectedMark) selectedMark->SetActive(true);
}

void NavigationButtonVariantA::SetUnSelected() {
    if (selectedMark) selectedMark->SetActive(false);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Navigation
