#pragma once
#include "game/input/IInputController.h"

namespace Kestrum::ApplicationState::GameState::Input {

/// Presses are touches, identified by finger id: began; ended or cancelled; moved or stationary.
/// On the desktop the engine turns the left mouse button into a touch, so this serves there too.
class TouchInputController final : public IInputController {
public:
    int KestrumPickPressedDown(std::vector<int>& ids) override;
    int KestrumPickPressedUp(std::vector<int>& ids) override;
    int KestrumPickPressedHeld(std::vector<int>& ids) override;
    /// The first current touch with that finger id; (0, 0, 0) when there is none.
    glm::vec3 KestrumPickPressPosition(int id) override;
};

}  // namespace Kestrum::ApplicationState::GameState::Input
