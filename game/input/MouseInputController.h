#pragma once
#include "game/input/IInputController.h"

namespace Kestrum::ApplicationState::GameState::Input {

/// One press, id 0, made by the primary mouse button: pressed, released or held this frame.
class MouseInputController final : public IInputController {
public:
    int KestrumPickPressedDown(std::vector<int>& ids) override;
    int KestrumPickPressedUp(std::vector<int>& ids) override;
    int KestrumPickPressedHeld(std::vector<int>& ids) override;
    /// The mouse position, whatever the id.
    glm::vec3 KestrumPickPressPosition(int id) override;
};

}  // namespace Kestrum::ApplicationState::GameState::Input
