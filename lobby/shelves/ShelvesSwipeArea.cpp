/*
 * Measures a drag from the press to its end and raises OnSwipe with a step when it was long and
 * sideways enough.
 */
#include "lobby/shelves/ShelvesSwipeArea.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/ui/PointerEventData.h"

namespace Kestrum::ApplicationState::LobbyState::Shelves {

int ShelvesSwipeArea::SwipeStep(glm::vec2 from, glm::vec2 to, float screenWidth, float threshold) {
    const glm::vec2 travel = to - from;
    // On a screen 1080 wide with a threshold of 0.08 a swipe needs 86.4 pixels: a travel of (-100,
    // 30) gives +1, while (-100, 120) is mostly vertical and gives 0.
    if (std::abs(travel.x) < screenWidth * threshold || std::abs(travel.x) < std::abs(travel.y)) return 0;
    return travel.x < 0.0f ? +1 : -1;
}

void ShelvesSwipeArea::OnBeginDrag(Engine::PointerEventData& eventData) { _start = eventData.pressPosition; }

void ShelvesSwipeArea::OnEndDrag(Engine::PointerEventData& eventData) {
    const int step = SwipeStep(_start, eventData.position, static_cast<float>(Engine::Screen::width()), threshold);
    if (step != 0) OnSwipe.Raise(step);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
