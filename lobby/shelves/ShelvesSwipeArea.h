#pragma once
// The area over the shelves that turns a sideways swipe into a move to the next or previous
// shelf. Presses on slots still reach their buttons; a drag that passes the threshold is no click.
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Kestrum::ApplicationState::LobbyState::Shelves {

class ShelvesSwipeArea final : public Engine::Component,
                               public Engine::IBeginDragHandler,
                               public Engine::IDragHandler,
                               public Engine::IEndDragHandler {
public:
    ShelvesSwipeArea() = default;
    ShelvesSwipeArea(const ShelvesSwipeArea&) = delete;

    /// Share of the screen's width a swipe must travel, mostly sideways.
    float threshold = 0.08f;
    /// +1: towards the next shelf (a swipe to the left), -1: towards the previous one.
    Engine::Event<int> OnSwipe;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData&) override {}
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    /// The step a swipe from `from` to `to` (pixels) makes on a screen `screenWidth` pixels wide; 0 for none.
    static int SwipeStep(glm::vec2 from, glm::vec2 to, float screenWidth, float threshold);

private:
    glm::vec2 _start{0.0f};
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
