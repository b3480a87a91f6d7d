/*
 * Builds the loading screen in code: a canvas with a background, an emblem, a shadowed title and
 * the animated loading text. Small helpers create the rectangles and labels, and
 * BuildLoadingScreen puts them together. The view receives just the canvas group, through which it
 * later fades and hides the whole screen. The root is switched on as the last step, once the parts
 * are wired.
 */
#include "application/scenes/LoadingScreenBuilder.h"

#include "application/scenes/LoadingAnimation.h"
#include "application/toolkit/UiKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

namespace Kestrum::Infrastructure::Scenes {

using namespace Engine;

namespace {

// With the anchors in opposite corners and a size delta of zero, the rectangle takes on its
// parent's size and follows it when that changes.
RectTransform* Stretch(const std::string& name, Transform& parent) {
    auto* rt = RectTransform::Create(name, &parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// Both anchors sit on one point, so size is the real size and not a difference from the parent.
// The pivot is in the middle, so position says where the centre lies relative to the anchor.
RectTransform* Anchored(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size) {
    auto* rt = RectTransform::Create(name, &parent);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Text* Label(RectTransform& rt, const std::string& text, int size, glm::vec4 color, bool bold) {
    auto* label = rt.gameObject().AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetFontStyle(bold ? FontStyle::Bold : FontStyle::Normal);
    label->SetRaycastTarget(false);
    return label;
}

/// A stack of three bricks as the screen's emblem.
void Emblem(Transform& parent) {
    const glm::vec4 colors[] = {{0.98f, 0.79f, 0.06f, 1}, {0.24f, 0.55f, 1.0f, 1}, {0.93f, 0.26f, 0.21f, 1}};
    for (int i = 0; i < 3; ++i) {
        // The centres lie at 150, 72 and -6. A step of 78 with a height of 84 lets neighbouring
        // bricks overlap by 6 units.
        float y = 150.0f - static_cast<float>(i) * 78.0f;
        // The middle brick is shifted left and the other two right, which staggers the stack.
        float x = (i == 1) ? -40.0f : 30.0f;
        auto* brick = Anchored("Brick", parent, {0.5f, 0.5f}, {x, y}, {240, 84});
        auto* body = brick->gameObject().AddComponent<Image>();
        body->SetSprite(SpriteFactory::RoundedRect(18));
        body->SetType(Image::Type::Sliced);
        body->SetColor(colors[i]);
        body->SetRaycastTarget(false);
        for (int s = 0; s < 3; ++s) {
            // The studs sit at -72, 0 and 72 along the brick's top edge; with a width of 52 that
            // leaves gaps of 20. Centred 10 above the edge and 28 high, each reaches from 4 below
            // it to 24 above it.
            auto* stud = Anchored("Stud", brick->transform(), {0.5f, 1.0f},
                                  {-72.0f + 72.0f * static_cast<float>(s), 10}, {52, 28});
            auto* studImage = stud->gameObject().AddComponent<Image>();
            studImage->SetSprite(SpriteFactory::RoundedRect(10));
            studImage->SetType(Image::Type::Sliced);
            // The studs are a little darker than their brick; the last factor is 1 so that the
            // alpha stays the same.
            studImage->SetColor(colors[i] * glm::vec4(0.86f, 0.86f, 0.86f, 1.0f));
            studImage->SetRaycastTarget(false);
        }
    }
}

}  // namespace

void BuildLoadingScreen(Transform& parent, LoadingScreenView& view) {
    auto* canvasObject = GameObject::Create("LoadingScreen", &parent, false);
    Toolkit::UiKit::ScreenCanvas(*canvasObject, 1000);  // above every scene's UI
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    // While the screen is up, it takes the pointer input that would otherwise reach the UI below.
    group->SetBlocksRaycasts(true);

    auto* background = Stretch("Background", canvasObject->transform());
    auto* gradient = background->gameObject().AddComponent<RawImage>();
    gradient->SetTexture(SpriteFactory::VerticalGradient({0.36f, 0.62f, 0.98f, 1}, {0.55f, 0.82f, 1.0f, 1}));

    auto* emblem = Anchored("Emblem", canvasObject->transform(), {0.5f, 0.5f}, {0, 260}, {400, 400});
    Emblem(emblem->transform());

    auto* title = Anchored("Title", canvasObject->transform(), {0.5f, 0.5f}, {0, -60}, {1000, 140});
    // The shade is the same text in translucent dark blue, offset by 4 and -6. It is created
    // before the white text so that it comes first among the title's children.
    auto* shade = Anchored("Shade", title->transform(), {0.5f, 0.5f}, {4, -6}, {1000, 140});
    Label(*shade, "Kestrum Bricks", 110, {0.1f, 0.2f, 0.45f, 0.35f}, true);
    auto* titleText = Anchored("Text", title->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 140});
    Label(*titleText, "Kestrum Bricks", 110, {1, 1, 1, 1}, true);

    auto* loadingRt = Anchored("Loading", canvasObject->transform(), {0.5f, 0.0f}, {0, 260}, {800, 90});
    auto* loadingText = Label(*loadingRt, "", 56, {1, 1, 1, 0.95f}, false);
    // Replaces the centred alignment set by Label; centred text would shift with each added dot.
    loadingText->SetAlignment(TextAnchor::MiddleLeft);
    // The box is 800 wide, so a centre at 270 puts its left edge, where the word starts, at 270 -
    // 400 = -130 from the middle of the canvas.
    loadingRt->SetAnchoredPosition({270, 260});  // the dots grow to the right of a steady word
    auto* animation = loadingRt->gameObject().AddComponent<LoadingAnimation>();
    // LoadingAnimation::Awake chooses its word from this list, so it is filled before the screen
    // is activated below.
    animation->_loadingTranslation = DefaultLoadingTranslations();
    animation->_loeadingText = loadingText;

    view.canvasGroup = group;
    canvasObject->SetActive(true);
}

}  // namespace Kestrum::Infrastructure::Scenes
