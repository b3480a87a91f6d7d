/*
 * Builds the pointing hand out of plain UI pieces under one small root object: a translucent ring
 * at the root's origin and a tilted hand holding a shadow, rounded blocks and a nail. The pieces
 * are children of the root, so the caller moves, animates or destroys the whole through the
 * returned object.
 */
#include "application/toolkit/PointingFinger.h"

#include <algorithm>
#include <tuple>

#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Toolkit {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;

GameObject* PointingFinger(Transform& parent) {
    auto* finger = RectTransform::Create("Finger", &parent);
    finger->SetSizeDelta({10.0f, 10.0f});
    auto* ring = Place("Press", finger->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f});
    Picture(*ring, ShapeSprites::Ring(120, 9.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    auto* hand = Place("Hand", finger->transform(), {0.5f, 0.5f}, {44.0f, -118.0f}, {10.0f, 10.0f});
    hand->transform().SetLocalEulerAngles({0.0f, 0.0f, 18.0f});
    Transform& h = hand->transform();
    DropShadow(h, {0.5f, 0.5f}, {6.0f, -40.0f}, {150.0f, 210.0f}, 60, 0.25f, 6.0f);
    // Both dark blocks come before both white ones, so the finger and palm merge into one outlined
    // shape. Each white block is 12 units smaller each way at the same offset, which leaves a
    // 6-unit outline: 74 - 62 = 12, half on each side.
    for (const auto& [size, offset, color] :
         {std::tuple{glm::vec2(74.0f, 180.0f), glm::vec2(-40.0f, 30.0f), Palette::Ink},
          std::tuple{glm::vec2(168.0f, 150.0f), glm::vec2(8.0f, -52.0f), Palette::Ink},
          std::tuple{glm::vec2(62.0f, 168.0f), glm::vec2(-40.0f, 30.0f), glm::vec4(1.0f)},
          std::tuple{glm::vec2(156.0f, 138.0f), glm::vec2(8.0f, -52.0f), glm::vec4(1.0f)}}) {
        auto* part = Place("Part", h, {0.5f, 0.5f}, offset, size);
        // The radius follows the shorter side: 74 x 180 gives 74 * 0.45, cut to 33.
        Rounded(*part, static_cast<int>(std::min(size.x, size.y) * 0.45f), color);
    }
    auto* nail = Place("Nail", h, {0.5f, 0.5f}, {-40.0f, 94.0f}, {34.0f, 30.0f});
    Rounded(*nail, 12, Hex(0xFFD9D2));
    return &finger->gameObject();
}

}  // namespace Kestrum::Toolkit
