/*
 * Builds UI objects in code, from plain rectangles up to finished buttons and coins. Place, Box
 * and Fill create the rectangle, Rounded, Picture and ShadowImage put an image on it, and the
 * larger pieces combine these helpers. Parts are layered by creation order, so what belongs
 * underneath is made first. The returned pointers refer to components held by their objects.
 * Images and labels start with raycasts off, and a piece that wants presses turns them on.
 */
#include "application/toolkit/UiKit.h"

#include <algorithm>
#include <cmath>

#include "application/localization/LocalizeText.h"
#include "application/toolkit/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

namespace Kestrum::Toolkit::UiKit {

using namespace Kestrum::Engine;

// Each channel is one byte scaled to 0..1: 0xFFA63D gives 255, 166 and 61, so about (1.0, 0.65,
// 0.24).
glm::vec4 Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Both anchors sit on one point, so the size delta is the size itself and does not change with the
// parent's.
RectTransform* Place(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    auto* rt = RectTransform::Create(name, &parent);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
    return rt;
}

Canvas* ScreenCanvas(GameObject& object, int sortingOrder) {
    auto* canvas = object.AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = object.AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // Applied after the fields above, so the scale is worked out from these settings.
    scaler->Apply();
    return canvas;
}

RectTransform* Box(const std::string& name, Transform& parent, float x, float y, float w, float h) {
    auto* rt = RectTransform::Create(name, &parent);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({w, h});
    // UI space has y up, so the downward distance is negated: y = 30 lands at -30 under the top
    // edge.
    rt->SetAnchoredPosition({x, -y});
    return rt;
}

RectTransform* Fill(const std::string& name, Transform& parent, float inset) {
    auto* rt = RectTransform::Create(name, &parent);
    rt->SetAnchors({0, 0}, {1, 1});
    // With anchors stretched to the parent's corners, the size delta is added to the parent's
    // size. An inset of 10 gives -20 on each axis, 10 for either side.
    rt->SetSizeDelta(glm::vec2(-2.0f * inset));
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

Image* Rounded(RectTransform& rt, int radius, const glm::vec4& color) {
    auto* image = rt.gameObject().AddComponent<Image>();
    image->SetSprite(SpriteFactory::RoundedRect(radius));
    image->SetType(Image::Type::Sliced);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Image* Picture(RectTransform& rect, std::shared_ptr<Sprite> sprite, const glm::vec4& color) {
    auto* image = rect.gameObject().AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

namespace {
// Used for both the shadow sprite and its padding, so the rectangle grows along with the blur.
constexpr int ShadowBlur = 18;
}  // namespace

// A blur of 18 gives 27 units.
float ShadowPadding() { return std::ceil(static_cast<float>(ShadowBlur) * 1.5f); }

Image* ShadowImage(RectTransform& rect, int radius, float alpha) {
    auto* image = rect.gameObject().AddComponent<Image>();
    image->SetSprite(SpriteFactory::Shadow(radius, ShadowBlur));
    image->SetType(Image::Type::Sliced);
    image->SetColor(glm::vec4(0.12f, 0.14f, 0.3f, alpha));
    image->SetRaycastTarget(false);
    return image;
}

Image* DropShadow(Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, int radius, float alpha,
                  float drop) {
    const float pad = ShadowPadding();
    // The rectangle grows by the padding on both sides and moves down by `drop`. A 200 x 100 shape
    // gets a 254 x 154 shadow rectangle.
    auto* rt = Place("Shadow", parent, anchor, offset - glm::vec2(0.0f, drop), size + glm::vec2(2.0f * pad));
    return ShadowImage(*rt, radius, alpha);
}

Text* Label(Transform& parent, const std::string& text, int size, const glm::vec4& color, TextAnchor alignment,
            bool bold, HorizontalWrapMode horizontalOverflow) {
    auto* rt = Fill("Label", parent);
    auto* label = rt->gameObject().AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetFontStyle(bold ? FontStyle::Bold : FontStyle::Normal);
    label->SetHorizontalOverflow(horizontalOverflow);
    label->SetRaycastTarget(false);
    return label;
}

Text* WrappedLabel(Transform& parent, const std::string& text, int size, const glm::vec4& color, TextAnchor alignment,
                   bool bold) {
    return Label(parent, text, size, color, alignment, bold, HorizontalWrapMode::Wrap);
}

void ShadedText::SetText(const std::string& text) const {
    if (front) front->SetText(text);
    if (shade) shade->SetText(text);
}

ShadedText ShadedLabel(Transform& parent, const std::string& text, int size, const glm::vec4& color,
                       const glm::vec4& shade, float drop) {
    ShadedText result;
    // The shade is made before the front label so that it lies beneath it; only its position and
    // colour differ.
    result.shade = Label(parent, text, size, shade);
    result.shade->gameObject().SetName("Shade");
    result.shade->rectTransform().SetAnchoredPosition({0.0f, -drop});
    result.front = Label(parent, text, size, color);
    return result;
}

void FitToBox(Text& label, float smallest) {
    // Translations run longer than the text a box was drawn for: they wrap inside it, and shrink
    // down to `smallest` of their size when the lines still do not fit.
    label.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    label.SetVerticalOverflow(VerticalWrapMode::Truncate);
    label.SetResizeTextMaxSize(label.fontSize());
    // The cast drops the fraction, so a tiny font could reach 0; the lower bound keeps it at 1.
    label.SetResizeTextMinSize(std::max(1, static_cast<int>(static_cast<float>(label.fontSize()) * smallest)));
    label.SetResizeTextForBestFit(true);
}

// Each call adds a LocalizeText component, so it is meant to run once per label. The key is stored
// on the component and also shown right away.
void Localize(Text& label, const std::string& key) {
    FitToBox(label);
    auto* localize = label.gameObject().AddComponent<Infrastructure::Localization::LocalizeText>();
    localize->_localizationKey = key;
    localize->Localize(key);
}

// Front and shade each get their own component with the same key, which keeps the two texts alike.
void Localize(const ShadedText& label, const std::string& key) {
    if (label.front) Localize(*label.front, key);
    if (label.shade) Localize(*label.shade, key);
}

Button* ChunkyButton(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                     const glm::vec4& face, const glm::vec4& base, RectTransform** faceOut) {
    // Half the height makes fully round ends, up to a cap of 56: a height of 100 gives 50, a
    // height of 160 gives 56.
    const int radius = static_cast<int>(std::min(size.y * 0.5f, 56.0f));
    auto* root = Place(name, parent, anchor, offset, size);
    DropShadow(root->transform(), {0.5f, 0.5f}, {0.0f, -4.0f}, size, radius, 0.24f);
    auto* baseRt = Fill("Base", root->transform());
    auto* baseImage = Rounded(*baseRt, radius, base);
    // Rounded turns raycasts off. The base spans the whole button, so it is the part that receives
    // presses, including on the strip below the face.
    baseImage->SetRaycastTarget(true);
    auto* faceRt = RectTransform::Create("Face", &root->transform());
    faceRt->SetAnchors({0, 0}, {1, 1});
    // The face is 14 units shorter than the root and raised by half of that, so the top edges meet
    // and a 14 unit strip of base shows below. At height 100 the face is 86 high, from 36 below
    // the centre to 50 above it.
    faceRt->SetSizeDelta({0.0f, -14.0f});
    faceRt->SetAnchoredPosition({0.0f, 7.0f});
    auto* faceImage = Rounded(*faceRt, radius, face);
    auto* gloss = RectTransform::Create("Gloss", &faceRt->transform());
    gloss->SetAnchors({0, 1}, {1, 1});
    gloss->SetPivot({0.5f, 1.0f});
    // The gloss leaves 14 units free at either side and covers 42% of the face's height: about 36
    // units on a button 100 high.
    gloss->SetSizeDelta({-28.0f, (size.y - 14.0f) * 0.42f});
    gloss->SetAnchoredPosition({0.0f, -9.0f});
    // A smaller radius suits the inset shape; the minimum of 4 matters for low buttons, where
    // radius - 12 would reach zero or less.
    Rounded(*gloss, std::max(4, radius - 12), glm::vec4(1, 1, 1, 0.2f));
    auto* button = root->gameObject().AddComponent<Button>();
    // The button tints only the face when pressed; the base keeps its colour.
    button->SetTargetGraphic(faceImage);
    button->colors.pressedColor = glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    if (faceOut) *faceOut = faceRt;
    return button;
}

// Stacks rim, body, inner disc and star, plus a shine on the body. Every size is a share of
// `diameter`; sprite sizes are cut to whole numbers while the rectangles keep the fraction.
void Coin(Transform& parent, glm::vec2 anchor, glm::vec2 offset, float diameter) {
    const int d = static_cast<int>(diameter);
    auto* coin = Place("Coin", parent, anchor, offset, glm::vec2(diameter));
    auto* rim = coin->gameObject().AddComponent<Image>();
    rim->SetSprite(SpriteFactory::Circle(d));
    rim->SetColor(Palette::GoldDeep);
    rim->SetRaycastTarget(false);
    // The lift of 0.035 is half of the 0.07 difference in diameter, so the body touches the rim at
    // the top and the rim shows as a thicker edge below. For 100 units, the body is 93 wide and
    // raised by 3.5.
    auto* body = Place("Body", coin->transform(), {0.5f, 0.5f}, {0.0f, diameter * 0.035f}, glm::vec2(diameter * 0.93f));
    auto* bodyImage = body->gameObject().AddComponent<Image>();
    bodyImage->SetSprite(SpriteFactory::Circle(static_cast<int>(diameter * 0.93f)));
    bodyImage->SetColor(Palette::Gold);
    bodyImage->SetRaycastTarget(false);
    // A child of the body, so it shares the body's lift and stays centred on it.
    auto* inner = Place("Inner", body->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(diameter * 0.7f));
    auto* innerImage = inner->gameObject().AddComponent<Image>();
    innerImage->SetSprite(SpriteFactory::Circle(static_cast<int>(diameter * 0.7f)));
    innerImage->SetColor(Palette::GoldLight);
    innerImage->SetRaycastTarget(false);
    auto* star = Place("Star", inner->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(diameter * 0.46f));
    auto* starImage = star->gameObject().AddComponent<Image>();
    starImage->SetSprite(ShapeSprites::Star(static_cast<int>(diameter * 0.46f)));
    starImage->SetColor(Palette::Gold);
    starImage->SetRaycastTarget(false);
    auto* shine = Place("Shine", body->transform(), {0.5f, 0.5f}, {-diameter * 0.2f, diameter * 0.2f},
                        glm::vec2(diameter * 0.18f));
    auto* shineImage = shine->gameObject().AddComponent<Image>();
    shineImage->SetSprite(SpriteFactory::Circle(static_cast<int>(diameter * 0.18f)));
    shineImage->SetColor(glm::vec4(1, 1, 1, 0.7f));
    shineImage->SetRaycastTarget(false);
}

}  // namespace Kestrum::Toolkit::UiKit
