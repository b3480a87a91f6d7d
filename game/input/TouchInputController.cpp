/*
 * Sorts the engine's current touches into began, ended and held by their phase, and looks up a
 * position by finger id. Nothing is remembered between calls: every query walks the engine's touch
 * list again.
 */
#include "game/input/TouchInputController.h"

#include "engine/input/Input.h"

namespace Kestrum::ApplicationState::GameState::Input {

namespace {

// Appends the finger ids whose phase passes the test and counts just those, leaving earlier
// entries in place. A touch has one phase at a time, so it shows up in at most one of the three
// queries.
template <class Matches>
int AppendTouches(std::vector<int>& ids, Matches matches) {
    int appended = 0;
    for (const Engine::Touch& touch : Engine::Input::touches()) {
        if (!matches(touch.phase)) continue;
        ids.push_back(touch.fingerId);
        ++appended;
    }
    return appended;
}

}  // namespace

int TouchInputController::KestrumPickPressedDown(std::vector<int>& ids) {
    return AppendTouches(ids, [](Engine::TouchPhase p) { return p == Engine::TouchPhase::Began; });
}

int TouchInputController::KestrumPickPressedUp(std::vector<int>& ids) {
    return AppendTouches(
        ids, [](Engine::TouchPhase p) { return p == Engine::TouchPhase::Ended || p == Engine::TouchPhase::Canceled; });
}

int TouchInputController::KestrumPickPressedHeld(std::vector<int>& ids) {
    return AppendTouches(ids, [](Engine::TouchPhase p) {
        return p == Engine::TouchPhase::Moved || p == Engine::TouchPhase::Stationary;
    });
}

glm::vec3 TouchInputController::KestrumPickPressPosition(int id) {
    for (const Engine::Touch& touch : Engine::Input::touches())
        if (touch.fingerId == id) return {touch.position, 0.0f};
    // An unknown id gives the bottom left corner, which a caller can't tell from a real touch
    // there.
    return glm::vec3(0.0f);
}

}  // namespace Kestrum::ApplicationState::GameState::Input
