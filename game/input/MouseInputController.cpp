/*
 * Presents the primary mouse button as a single press with the fixed id 0. The three queries
 * differ only in which button state they ask the engine for, and AppendIf turns the answer into
 * the list-and-count form of the interface.
 */
#include "game/input/MouseInputController.h"

#include "engine/input/Input.h"

namespace Kestrum::ApplicationState::GameState::Input {

namespace {

// Adds to the list without clearing it, so the result is 1 or 0 whatever the caller had in it.
int AppendIf(std::vector<int>& ids, bool condition) {
    if (!condition) return 0;
    ids.push_back(0);
    return 1;
}

}  // namespace

int MouseInputController::KestrumPickPressedDown(std::vector<int>& ids) {
    return AppendIf(ids, Engine::Input::GetMouseButtonDown(0));
}

int MouseInputController::KestrumPickPressedUp(std::vector<int>& ids) {
    return AppendIf(ids, Engine::Input::GetMouseButtonUp(0));
}

int MouseInputController::KestrumPickPressedHeld(std::vector<int>& ids) {
    return AppendIf(ids, Engine::Input::GetMouseButton(0));
}

glm::vec3 MouseInputController::KestrumPickPressPosition(int /*id*/) { return Engine::Input::mousePosition(); }

}  // namespace Kestrum::ApplicationState::GameState::Input
