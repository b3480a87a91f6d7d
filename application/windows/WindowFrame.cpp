/*
 * Builds the common look of a pop-up window: a full-screen backdrop, a centred card with shadow
 * and face, and a group on the root that fades them together. BuildWindowFrame comes first; its
 * WindowFrame is then handed to WindowTitle and WindowCloseButton, which add their parts to the
 * card.
 */
#include "application/windows/WindowFrame.h"

#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

namespace Kestrum::Infrastructure::Windows {

using namespace Toolkit::UiKit;
using Engine::RectTransform;

WindowFrame BuildWindowFrame(Engine::GameObject& root, glm::vec2 cardSize) {
    WindowFrame frame;
    frame.root = &RectTransform::Of(root);
    frame.root->SetAnchors({0, 0}, {1, 1});
    frame.root->SetSizeDelta({0, 0});
    frame.root->SetAnchoredPosition({0, 0});
    frame.canvasGroup = root.AddComponent<Engine::CanvasGroup>();

    // Made before the card, so it lies behind it; it takes the presses that miss the card.
    auto* backdrop = Fill("Backdrop", root.transform());
    frame.backdrop = backdrop->gameObject().AddComponent<Engine::Image>();
    frame.backdrop->SetColor(WindowBackdropColor);
    frame.backdrop->SetRaycastTarget(true);

    frame.card = Place("Card", root.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize);
    // Added before the face, so the shadow lies beneath it.
    DropShadow(frame.card->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize, 56, 0.3f, 14.0f);
    auto* face = Rounded(*Fill("Face", frame.card->transform()), 56, glm::vec4(1.0f));
    face->SetRaycastTarget(true);  // presses on the card stay on the card
    return frame;
}

Engine::Text* WindowTitle(const WindowFrame& frame, const std::string& key, const std::string& fallback) {
    // Leaves 140 on each side, clear of the close button: a 900 wide card gives a 620 wide title.
    // The card must be wider than 280.
    const float width = frame.card->sizeDelta().x - 280.0f;
    auto* box = Place("Title", frame.card->transform(), {0.5f, 1.0f}, {0.0f, -90.0f}, {width, 100.0f});
    auto* title = Label(box->transform(), fallback, 60, Palette::Ink);
    title->SetResizeTextForBestFit(true);
    title->SetResizeTextMinSize(30);
    title->SetResizeTextMaxSize(60);
    // The fallback is already in the label when the key is attached.
    Localize(*title, key);
    return title;
}

Engine::Button* WindowCloseButton(const WindowFrame& frame) {
    auto* root = Place("CloseButton", frame.card->transform(), {1.0f, 1.0f}, {-80.0f, -80.0f}, {104.0f, 104.0f});
    auto* circle = root->gameObject().AddComponent<Engine::Image>();
    circle->SetSprite(Engine::SpriteFactory::Circle(104));
    circle->SetColor(Palette::Track);
    auto* cross = Label(root->transform(), "×", 64, Palette::MutedInk);
    cross->gameObject().SetName("Cross");
    auto* button = root->gameObject().AddComponent<Engine::Button>();
    button->SetTargetGraphic(circle);
    // No click handler is attached here; the caller subscribes its own.
    return button;
}

}  // namespace Kestrum::Infrastructure::Windows
