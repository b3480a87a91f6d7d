/*
 * Compares the screen with the values last applied on each update and lays the panel out again
 * when one differs. The stored values start at -1, so the first update normally applies the
 * layout.
 */
#include "application/toolkit/SafeAreaRectTransform.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Toolkit {

void SafeAreaRectTransform::Update() {
    // The screen's size counts too: a resized window keeps its safe area rectangle but not its margins.
    if (Engine::Screen::safeArea() != _lastSafeArea || Engine::Screen::width() != _lastWidth ||
        Engine::Screen::height() != _lastHeight)
        Apply();
}

void SafeAreaRectTransform::Apply() {
    auto* rect = GetComponent<Engine::RectTransform>();
    const Engine::Rect safe = Engine::Screen::safeArea();
    _lastSafeArea = safe;
    _lastWidth = Engine::Screen::width();
    _lastHeight = Engine::Screen::height();
    if (!rect) return;
    const float screenWidth = static_cast<float>(std::max(1, _lastWidth));
    const float screenHeight = static_cast<float>(_lastHeight);
    // One scale, taken from the widths, serves both axes: a parent 1080 units wide on a 2160-pixel
    // screen gives 0.5, so a 100-pixel margin becomes 50 units. A parent with no width yet gets 1.
    const float scale = rect->parentRect().width > 0.0f ? rect->parentRect().width / screenWidth : 1.0f;
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin(glm::vec2(safe.x, safe.y) * scale);
    // With the anchors stretched, this offset counts from the parent's top right corner, so moving
    // inwards is negative. On a 2400-pixel height, a safe area from 60 and 2240 high leaves 100 at
    // the top.
    rect->SetOffsetMax(-glm::vec2(screenWidth - (safe.width + safe.x), screenHeight - (safe.height + safe.y)) * scale);
}

}  // namespace Kestrum::Toolkit
