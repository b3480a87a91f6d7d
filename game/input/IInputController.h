#pragma once
// Where brick picking and dragging read presses from: ids of the presses that began, are held or
// ended this frame, and the screen position of a press. An input controller keeps no state of
// its own; each consumer owns one.
#include <vector>

#include <glm/glm.hpp>

namespace Kestrum::ApplicationState::GameState::Input {

class IInputController {
public:
    virtual ~IInputController() = default;
    /// Appends the id of every press that began this frame; answers how many it appended.
    virtual int KestrumPickPressedDown(std::vector<int>& ids) = 0;
    /// The same for presses that ended (or were cancelled) this frame.
    virtual int KestrumPickPressedUp(std::vector<int>& ids) = 0;
    /// The same for presses held this frame.
    virtual int KestrumPickPressedHeld(std::vector<int>& ids) = 0;
    /// Screen position (x, y, 0) of the press with that id, pixels with y = 0 at the bottom.
    virtual glm::vec3 KestrumPickPressPosition(int id) = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::Input
