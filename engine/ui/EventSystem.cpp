/*
 * Runs a small state machine for each pointer, turning raw touches and mouse buttons into handler
 * calls. Process finds or creates the pointer's PointerEventData in _pointers, raycasts it against
 * the draw list, and passes it to ProcessPress, then ProcessMove and ProcessDrag while it is still
 * held. Those three share the data: the press records which objects own the press and the drag,
 * the drag may take the press away, and the release clears both. The over-UI answers are rebuilt
 * by each Process call, so queries in between see the latest pass.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace Kestrum::Engine {

EventSystem* EventSystem::current() {
    UiSystem* ui = UiSystem::Find();
    return ui ? &ui->eventSystem() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    EventSystem* events = current();
    if (!events) return false;
    // An id that the last Process did not record, such as a finger that is not down, falls through
    // to false.
    for (const auto& [id, over] : events->_overUi)
        if (id == pointerId) return over;
    return false;
}

void EventSystem::SetOverUi(int pointerId, bool over) {
    for (auto& entry : _overUi)
        if (entry.first == pointerId) {
            entry.second = over;
            return;
        }
    _overUi.emplace_back(pointerId, over);
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

float EventSystem::DragThreshold() const {
    float dpi = Screen::dpi();
    // Scales up only above 160 DPI: the default 10 pixels become 20 at 320 DPI, and stay 10 at 96
    // or when the DPI is reported as 0.
    return static_cast<float>(pixelDragThreshold) * (dpi > 160.0f ? dpi / 160.0f : 1.0f);
}

bool EventSystem::HitsItem(const std::vector<UiDrawItem>& items, std::size_t index, glm::vec2 point,
                           RaycastResult& result) {
    const UiDrawItem& item = items[index];
    Graphic* g = item.graphic.Get();
    // The graphic may have been destroyed since the list was made, so it is checked first. The
    // cheap flag and clip tests come before the graphic's own Raycast.
    if (!g || !item.blocksRaycasts || !g->raycastTarget() || !g->isActiveAndEnabled()) return false;
    if (item.clipped && !item.clip.Contains(point)) return false;
    if (!g->Raycast(point)) return false;
    result = RaycastResult{};
    result.gameObject = Ref<GameObject>(&g->gameObject());
    result.graphic = g;
    result.screenPosition = point;
    result.sortingOrder = item.canvas ? item.canvas->sortingOrder() : 0;
    // The depth is the item's place in the draw list, so a larger number lies further in front.
    result.depth = static_cast<int>(index);
    return true;
}

std::vector<RaycastResult> EventSystem::RaycastItems(const std::vector<UiDrawItem>& items, glm::vec2 point, bool all) {
    std::vector<RaycastResult> hits;
    // Later items are drawn over earlier ones, so walking backwards yields hits front to back. The
    // test compares before it decrements, which keeps the unsigned index from wrapping on an empty
    // list.
    for (std::size_t i = items.size(); i-- > 0;) {
        RaycastResult r;
        if (!HitsItem(items, i, point, r)) continue;
        hits.push_back(r);
        if (!all) break;
    }
    return hits;
}

RaycastResult EventSystem::TopHit(const std::vector<UiDrawItem>& items, glm::vec2 point) {
    RaycastResult r;
    for (std::size_t i = items.size(); i-- > 0;)
        if (HitsItem(items, i, point, r)) return r;
    return RaycastResult{};
}

RaycastResult EventSystem::Raycast(glm::vec2 screenPoint) {
    // The layout is brought up to date before the graphics are collected, so the hit test sees
    // rects as they are now. Process instead relies on the list its caller passes in.
    _ui.UpdateLayout();
    return TopHit(_ui.CollectGraphics(), screenPoint);
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    _ui.UpdateLayout();
    return RaycastItems(_ui.CollectGraphics(), screenPoint, true);
}

void EventSystem::Process(const std::vector<UiDrawItem>& items) {
    _overUi.clear();
    auto topHit = [&](glm::vec2 p) { return TopHit(items, p); };

    std::vector<int>& seen = _seenPointers;
    seen.clear();
    for (const Touch& touch : Input::touches()) {
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        auto it = _pointers.find(touch.fingerId);
        if (it == _pointers.end()) {
            if (released) continue;  // down and gone before the UI saw it
            it = _pointers.emplace(touch.fingerId, PointerEventData{}).first;
            it->second.pointerId = touch.fingerId;
            // Starting at the touch's own position makes the first delta zero instead of a jump
            // from the default position.
            it->second.position = touch.position;
        }
        PointerEventData& data = it->second;
        seen.push_back(touch.fingerId);
        // The delta needs the previous position, so it is taken before the position is
        // overwritten.
        data.delta = touch.position - data.position;
        data.position = touch.position;
        data.button = PointerButton::Left;
        data.pointerCurrentRaycast = topHit(touch.position);
        SetOverUi(touch.fingerId, data.pointerCurrentRaycast.isValid());

        // The press goes first because it sets pointerDrag and pressPosition, which ProcessDrag
        // reads.
        ProcessPress(data, pressed, released, touch.phase == TouchPhase::Canceled);
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            // The finger's state ends here, so a later touch with the same id starts afresh.
            // `data` refers into this entry and must not be used afterwards.
            _pointers.erase(it);
        }
    }
    // Pointers whose touch vanished without an end (the input system was reset): let go quietly.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        // The mouse is exempt because its entry is permanent and its id is not put in `seen`.
        if (it->first != MousePointerId && std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            ProcessPress(it->second, false, true, true);
            it = _pointers.erase(it);
        } else {
            ++it;
        }
    }

    // The mouse: always raycast, so code can ask whether it is over the UI; its buttons make
    // events only when it does not already act as a touch.
    const glm::vec2 mouse(Input::mousePosition());
    auto& m = _pointers[MousePointerId];
    m.pointerId = MousePointerId;
    m.delta = mouse - m.position;
    m.position = mouse;
    m.pointerCurrentRaycast = topHit(mouse);
    SetOverUi(MousePointerId, m.pointerCurrentRaycast.isValid());
    bool mouseIsTouch = Input::mouseSimulatesTouch() || (Input::simulateMouseWithTouches() && Input::touchCount() > 0);
    if (!mouseIsTouch) {
        bool pressed = Input::GetMouseButtonDown(0), released = Input::GetMouseButtonUp(0);
        ProcessPress(m, pressed, released, false);
        ProcessMove(m);
        ProcessDrag(m);
    } else if (m.pointerPress || m.pointerDrag || m.dragging) {
        // Ends a press or drag begun while the mouse was still acting as a mouse. It counts as
        // cancelled, so handlers get their up and end-drag but no click.
        ProcessPress(m, false, true, true);
    }
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool canceled) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = glm::vec2(0.0f);
        data.dragging = false;
        data.useDragThreshold = true;
        data.used = false;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Entering comes before the down event, so a handler hears of a finger's arrival before
        // its press.
        if (data.pointerEnter.Get() != over) HandleEnterExit(data, over);

        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
        // An object that handles clicks but not presses still has to become pointerPress, since
        // the release compares its click handler with that object.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        const double now = Time::unscaledTime();
        if (newPressed && newPressed == data.pointerPress.Get() && now - data.clickTime < 0.3)
            ++data.clickCount;
        else
            data.clickCount = 1;
        data.clickTime = now;
        data.pointerPress = Ref<GameObject>(newPressed);
        data.rawPointerPress = Ref<GameObject>(over);
        // The drag owner is looked up separately from the press owner: pressing a button inside a
        // scrolling list can give the press to the button and the drag to the list.
        data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
        if (data.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                data.pointerDrag.Get(), data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        // If a drag has already taken the press, pointerPress is null and Execute does nothing, so
        // the handler does not get a second up.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        // Looked up under the release point, not the press point: sliding off a button before
        // letting go finds another handler or none, and the click is dropped.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // A cancelled touch was not the player's decision: no click.
        if (!canceled && data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, data, &IPointerClickHandler::OnPointerClick);
        // A potential drag that never passed the threshold had no begin event, so it gets no end
        // event either.
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.dragging = false;
        data.pointerDrag = nullptr;
        // A lifted finger is over nothing, so everything it entered is exited. The mouse goes on
        // hovering after its button is released.
        if (data.pointerId != MousePointerId) HandleEnterExit(data, nullptr);
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        const glm::vec2 moved = data.position - data.pressPosition;
        const float threshold = DragThreshold();
        // Compares squared lengths, which avoids a square root: with a threshold of 10, a move of
        // (6, 8) gives 100 >= 100 and starts the drag.
        if (!data.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    // Checked again because OnBeginDrag receives the data and may have ended the drag or destroyed
    // its target. The first OnDrag follows in the same pass as the begin event.
    if (data.dragging && data.pointerDrag) {
        // Dragging takes the press from its handler: a button under a scrolled list does not click.
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
    }
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    auto parentOf = [](GameObject* o) -> GameObject* {
        Transform* p = o->transform().parent();
        return p ? &p->gameObject() : nullptr;
    };
    // Destroyed objects cannot be told of an exit, so they leave the list first.
    std::erase_if(data.hovered, [](const Ref<GameObject>& o) { return !o; });
    // With nothing to enter, or nothing valid to come from, there are no two chains to compare:
    // everything still hovered is exited. A new target is then entered with its whole chain of
    // ancestors.
    if (!newEnter || !data.pointerEnter) {
        for (auto& h : data.hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        data.pointerEnter = nullptr;
        if (!newEnter) return;
    }
    if (data.pointerEnter.Get() == newEnter) return;

    // The lowest object both chains share stays entered.
    GameObject* common = nullptr;
    // Moving from button A to button B under one panel finds the panel as `common`: A is exited, B
    // is entered, and the panel and its ancestors hear nothing.
    for (GameObject* a = data.pointerEnter.Get(); a && !common; a = parentOf(a))
        for (GameObject* b = newEnter; b; b = parentOf(b))
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* o = data.pointerEnter.Get(); o && o != common; o = parentOf(o)) {
        ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
        std::erase_if(data.hovered, [o](const Ref<GameObject>& h) { return h.Get() == o; });
    }
    data.pointerEnter = Ref<GameObject>(newEnter);
    for (GameObject* o = newEnter; o && o != common; o = parentOf(o)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(o, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(o);
    }
}

}  // namespace Kestrum::Engine
