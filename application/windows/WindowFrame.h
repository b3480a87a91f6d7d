#pragma once
// The studio's look of a pop-up window, built into a window template's root: the root fills the
// window layer and fades as one group; a dimmed backdrop covers the screen and takes every press
// meant for what lies behind; a rounded white card with a soft shadow sits in the middle and pops.
#include <string>

#include <glm/glm.hpp>

namespace Kestrum::Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::Infrastructure::Windows {

struct WindowFrame {
    Engine::RectTransform* root = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    /// Covers the screen, dimmed; it takes the presses on the screen behind.
    Engine::Image* backdrop = nullptr;
    /// The card, in UI units of the 1080 x 1920 reference screen; the window's content goes here.
    Engine::RectTransform* card = nullptr;
};

/// Backdrop colour: the scene shows through, darkened.
inline constexpr glm::vec4 WindowBackdropColor{0.078f, 0.106f, 0.227f, 0.62f};

/// Builds the frame into `root` (a template's root or a live object).
WindowFrame BuildWindowFrame(Engine::GameObject& root, glm::vec2 cardSize);
/// A title at the top of the card, localized by `key` (with `fallback` shown until the tables load).
Engine::Text* WindowTitle(const WindowFrame& frame, const std::string& key, const std::string& fallback);
/// A round close button in the card's top-right corner.
Engine::Button* WindowCloseButton(const WindowFrame& frame);

}  // namespace Kestrum::Infrastructure::Windows
