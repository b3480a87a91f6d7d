/*
 * Draws each icon as a stack of simple shapes inside a square root. Inner sizes and offsets are
 * fractions of `size`, so an icon keeps its proportions at any scale, while corner radii and
 * sprite sizes are cut down to whole numbers. Shapes are added from back to front, so the order of
 * the calls is part of the picture.
 */
#include "lobby/builders/LobbyIcons.h"

#include <cmath>

#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;

RectTransform* GemIcon(Transform& parent, glm::vec2 anchor, glm::vec2 offset, float size) {
    auto* root = Place("Gem", parent, anchor, offset, glm::vec2(size));
    // A diamond: a turned square in two violets with a light facet.
    auto* body = Place("Body", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size * 0.7f));
    Rounded(*body, static_cast<int>(size * 0.1f), Hex(0x7347DB));
    body->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    // As children of the turned body, the face and facet turn with it, and their diagonal offsets
    // become straight shifts on screen: 0.05 on both axes moves the face about 0.07 of the size
    // along one axis.
    auto* face = Place("Face", body->transform(), {0.5f, 0.5f}, {size * 0.05f, size * 0.05f}, glm::vec2(size * 0.56f));
    Rounded(*face, static_cast<int>(size * 0.08f), Hex(0xA47BFF));
    auto* facet = Place("Facet", body->transform(), {0.5f, 0.5f}, {-size * 0.1f, size * 0.1f}, glm::vec2(size * 0.2f));
    Rounded(*facet, static_cast<int>(size * 0.05f), glm::vec4(1.0f, 1.0f, 1.0f, 0.75f));
    return root;
}

RectTransform* GearIcon(Transform& parent, glm::vec2 anchor, glm::vec2 offset, float size, const glm::vec4& color,
                        const glm::vec4& hole) {
    auto* root = Place("Gear", parent, anchor, offset, glm::vec2(size));
    const float tooth = size * 0.2f;
    // Turns of 0, 45, 90 and 135 degrees are enough for eight teeth, as each bar passes through
    // the centre. At size 76 a bar is about 71 long and the wheel about 55 wide, so each tooth
    // stands out by about 8.
    for (int i = 0; i < 4; ++i) {
        // Two teeth opposite each other per bar.
        auto* bar = Place("Teeth", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.94f, tooth});
        Rounded(*bar, static_cast<int>(tooth * 0.3f), color);
        bar->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f * static_cast<float>(i)});
    }
    auto* wheel = Place("Wheel", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size * 0.72f));
    Picture(*wheel, SpriteFactory::Circle(static_cast<int>(size * 0.72f)), color);
    // A painted disc, not an opening, so it has to come after the wheel.
    auto* hub = Place("Hole", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size * 0.3f));
    Picture(*hub, SpriteFactory::Circle(static_cast<int>(size * 0.3f)), hole);
    return root;
}

RectTransform* HouseIcon(Transform& parent, glm::vec2 anchor, glm::vec2 offset, float size, const glm::vec4& color) {
    auto* root = Place("House", parent, anchor, offset, glm::vec2(size));
    // The turned square spans about 0.79 of the size. Its lower part merges with the walls, which
    // have the same colour, and its sides stick out a little past them as eaves.
    auto* roof = Place("Roof", root->transform(), {0.5f, 0.5f}, {0.0f, size * 0.12f}, glm::vec2(size * 0.56f));
    Rounded(*roof, static_cast<int>(size * 0.08f), color);
    roof->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    auto* walls = Place("Walls", root->transform(), {0.5f, 0.5f}, {0.0f, -size * 0.16f}, {size * 0.6f, size * 0.46f});
    Rounded(*walls, static_cast<int>(size * 0.08f), color);
    auto* door = Place("Door", root->transform(), {0.5f, 0.5f}, {0.0f, -size * 0.24f}, {size * 0.16f, size * 0.26f});
    Rounded(*door, static_cast<int>(size * 0.05f), glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
    return root;
}

RectTransform* BagIcon(Transform& parent, glm::vec2 anchor, glm::vec2 offset, float size, const glm::vec4& color) {
    auto* root = Place("Bag", parent, anchor, offset, glm::vec2(size));
    auto* handle = Place("Handle", root->transform(), {0.5f, 0.5f}, {0.0f, size * 0.2f}, glm::vec2(size * 0.44f));
    Picture(*handle, Toolkit::ShapeSprites::Ring(static_cast<int>(size * 0.44f), size * 0.07f), color);
    // The body's top edge is at -0.1 + 0.3 = 0.2 of the size, exactly the ring's centre, so it
    // hides the lower half and leaves an arch as the handle.
    auto* body = Place("Body", root->transform(), {0.5f, 0.5f}, {0.0f, -size * 0.1f}, {size * 0.76f, size * 0.6f});
    Rounded(*body, static_cast<int>(size * 0.1f), color);
    auto* star = Place("Star", body->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size * 0.3f));
    Picture(*star, Toolkit::ShapeSprites::Star(static_cast<int>(size * 0.3f)), glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
    return root;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
