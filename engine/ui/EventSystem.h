#pragma once
// Turns touches (and the mouse when it does not act as a touch) into pointer events on UI
// objects: each pointer is raycast against the raycast-target graphics from front to back,
// respecting canvas groups (blocksRaycasts) and masks, and the hit object or its nearest
// ancestor with a handler gets down, up, click, enter, exit and drag events. A press that
// lands on the UI is the UI's: game code asks IsPointerOverGameObject before picking the world.
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/PointerEventData.h"

namespace Kestrum::Engine {

class UiSystem;
struct UiDrawItem;

class EventSystem {
public:
    /// The pointer id of the mouse.
    static constexpr int MousePointerId = -1;

    explicit EventSystem(UiSystem& ui) : _ui(ui) {}

    /// The event system of the running engine, or null when it has no UI.
    static EventSystem* current();
    /// True when the pointer (a finger id, or −1 for the mouse) is over a UI graphic that takes
    /// pointer hits, as of this frame's input phase. False without a UI.
    static bool IsPointerOverGameObject(int pointerId = MousePointerId);

    /// Pixels a press must move before it becomes a drag (scaled up on dense screens).
    int pixelDragThreshold = 10;

    /// The topmost hit at a screen point, with the UI as it is now.
    RaycastResult Raycast(glm::vec2 screenPoint);
    /// Every hit at a screen point, front to back.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
    /// The pointer's state, or null when it is not down (the mouse is always tracked).
    const PointerEventData* GetPointer(int pointerId) const;

    /// Delivers this frame's pointer events (the UI calls it in the input phase).
    void Process(const std::vector<UiDrawItem>& items);

private:
    static std::vector<RaycastResult> RaycastItems(const std::vector<UiDrawItem>& items, glm::vec2 screenPoint,
                                                   bool all);
    /// The topmost hit, without a list.
    static RaycastResult TopHit(const std::vector<UiDrawItem>& items, glm::vec2 screenPoint);
    /// Whether the item at `index` of the draw list takes a hit at the point; fills `result` when so.
    static bool HitsItem(const std::vector<UiDrawItem>& items, std::size_t index, glm::vec2 point,
                         RaycastResult& result);
    void SetOverUi(int pointerId, bool over);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool canceled);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    float DragThreshold() const;

    UiSystem& _ui;
    std::map<int, PointerEventData> _pointers;
    /// Pointer ids and whether each is over the UI; a handful of pointers, kept from frame to frame.
    std::vector<std::pair<int, bool>> _overUi;
    std::vector<int> _seenPointers;  // Process's own list, kept so that a frame allocates nothing
};

}  // namespace Kestrum::Engine
