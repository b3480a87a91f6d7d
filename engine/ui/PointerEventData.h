#pragma once
// One pointer (a finger, or the mouse as pointer −1) as the event system tracks it from press
// to release, handed to the handlers it calls.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {

class Graphic;

/// The topmost UI graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    glm::vec2 screenPosition{0.0f};
    int sortingOrder = 0;
    /// Draw order of the graphic among all the UI's graphics (higher is in front).
    int depth = 0;
    bool isValid() const { return gameObject != nullptr; }
};

enum class PointerButton { Left, Right, Middle };

class PointerEventData {
public:
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    PointerButton button = PointerButton::Left;
    int clickCount = 0;
    double clickTime = -1.0;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The object the pointer is over (the raycast hit).
    Ref<GameObject> pointerEnter;
    /// The object that took the press (a down or click handler), or null.
    Ref<GameObject> pointerPress;
    /// The object hit by the press, handler or not.
    Ref<GameObject> rawPointerPress;
    /// The object that takes drags of this press, or null.
    Ref<GameObject> pointerDrag;
    /// Objects from the entered one up to the root that got an enter event.
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    /// Begin dragging only past the event system's drag threshold (sliders turn it off).
    bool useDragThreshold = true;
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace Kestrum::Engine
