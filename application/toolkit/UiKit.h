#pragma once
// Building blocks of the game's screens in the studio's look: rounded 9-sliced panels with soft
// shadows, chunky two-tone buttons with a gloss, labels with a drop shade, coins. Positions are in
// UI units of a 1080 × 1920 reference screen.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerator.h"

namespace Kestrum::Engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::Toolkit::UiKit {

/// A colour from 0xRRGGBB.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);

namespace Palette {
inline const glm::vec4 Ink = Hex(0x2D3250);
inline const glm::vec4 MutedInk = Hex(0x8A90A8);
inline const glm::vec4 Track = Hex(0xE6EAF3);
inline const glm::vec4 Green = Hex(0x4FCB6D);
inline const glm::vec4 GreenDeep = Hex(0x36A553);
inline const glm::vec4 Orange = Hex(0xFFA63D);
inline const glm::vec4 OrangeDeep = Hex(0xE0831D);
inline const glm::vec4 Violet = Hex(0x9A6BFF);
inline const glm::vec4 VioletDeep = Hex(0x7347DB);
inline const glm::vec4 Gold = Hex(0xF4B400);
inline const glm::vec4 GoldLight = Hex(0xFFD54F);
inline const glm::vec4 GoldDeep = Hex(0xD08E00);
inline const glm::vec4 Cream = Hex(0xFFF6DD);
}  // namespace Palette

/// Makes `object` a screen canvas drawn in `sortingOrder`, scaled from the 1080 x 1920 reference
/// screen with width and height weighed alike.
Engine::Canvas* ScreenCanvas(Engine::GameObject& object, int sortingOrder);
/// A child placed from its parent's top-left corner: x right, y down, in UI units.
Engine::RectTransform* Box(const std::string& name, Engine::Transform& parent, float x, float y, float w, float h);
/// A child of `parent` centred on `anchor` (0..1 of the parent), offset by `offset` (y up), of `size`.
Engine::RectTransform* Place(const std::string& name, Engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                             glm::vec2 size);
/// A child that fills its parent, inset by `inset` on every side.
Engine::RectTransform* Fill(const std::string& name, Engine::Transform& parent, float inset = 0.0f);
/// A 9-sliced rounded rectangle on the object.
Engine::Image* Rounded(Engine::RectTransform& rect, int radius, const glm::vec4& color);
/// An image of `sprite` tinted `color` on the object, taking no presses.
Engine::Image* Picture(Engine::RectTransform& rect, std::shared_ptr<Engine::Sprite> sprite, const glm::vec4& color);
/// How far a soft shadow reaches past the shape that casts it, on every side.
float ShadowPadding();
/// A soft shadow image on the object, for a shape of `radius` corners `ShadowPadding()` inside it.
Engine::Image* ShadowImage(Engine::RectTransform& rect, int radius, float alpha);
/// A soft shadow as a child of `parent`, under a shape of `size` centred at `offset` from `anchor`.
Engine::Image* DropShadow(Engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, int radius,
                          float alpha = 0.16f, float drop = 10.0f);
/// A label that fills `parent`, taking no presses; by default a line longer than the box runs over it.
Engine::Text* Label(Engine::Transform& parent, const std::string& text, int size, const glm::vec4& color,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter, bool bold = true,
                    Engine::HorizontalWrapMode horizontalOverflow = Engine::HorizontalWrapMode::Overflow);
/// A label that fills `parent` and wraps its lines inside the box.
Engine::Text* WrappedLabel(Engine::Transform& parent, const std::string& text, int size, const glm::vec4& color,
                           Engine::TextAnchor alignment, bool bold = false);
/// A label and a darker copy of it a few units below, for text on colour.
struct ShadedText {
    Engine::Text* front = nullptr;
    Engine::Text* shade = nullptr;
    void SetText(const std::string& text) const;
};
ShadedText ShadedLabel(Engine::Transform& parent, const std::string& text, int size, const glm::vec4& color,
                       const glm::vec4& shade, float drop = 5.0f);
/// Gives the label's object a localized key (the label shows the key's text).
/// Wraps the label's text inside its box and shrinks it (down to `smallest` of its size) to fit.
void FitToBox(Engine::Text& label, float smallest = 0.4f);
/// Shows the localized text of `key`, fitted to the label's box.
void Localize(Engine::Text& label, const std::string& key);
void Localize(const ShadedText& label, const std::string& key);

/// A chunky button: a darker base under a lighter face with a gloss. Answers the button on the
/// root; the face (`faceOut`) holds the content.
Engine::Button* ChunkyButton(const std::string& name, Engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                             glm::vec2 size, const glm::vec4& face, const glm::vec4& base,
                             Engine::RectTransform** faceOut = nullptr);
/// A gold coin of `diameter` centred in `rect`'s object.
void Coin(Engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset, float diameter);

}  // namespace Kestrum::Toolkit::UiKit
