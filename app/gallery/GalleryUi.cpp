/*
 * Builds a static mock-up of a game menu on one canvas, with every place given in a 1080 by 1920
 * layout whose y runs down from the top. BuildGalleryUi makes the canvas and its scaler, then
 * calls one function per section, each adding its own boxes under the canvas. Shadows, cards and
 * buttons come from the small helpers at the top, which rely on later siblings being drawn over
 * earlier ones. The numbers shown are fixed samples; the code reacts to input only by logging
 * button presses and by showing or hiding the tick, beyond what the widgets do themselves.
 */
#include "app/gallery/GalleryUi.h"

#include <string>

#include "application/toolkit/UiKit.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Kestrum {
namespace {

using namespace Kestrum::Engine;
using namespace Toolkit::UiKit;
using namespace Toolkit::UiKit::Palette;

// The same value is written out again in the colour tag of the progress hint and in the Fire Truck
// entry of the model list; change them together.
const glm::vec4 Blue = Hex(0x3D8BFF);

/// A soft drop shadow behind the next sibling of the same size.
void DropShadow(Transform& parent, float x, float y, float w, float h, int radius, float alpha = 0.16f) {
    // The box grows by the padding on each side, so the shadow stays centred on the rectangle it
    // belongs to, and then moves down by 10. Call this before creating that rectangle, or the
    // shadow would cover it.
    const float pad = ShadowPadding();
    ShadowImage(*Box("Shadow", parent, x - pad, y - pad + 10.0f, w + 2 * pad, h + 2 * pad), radius, alpha);
}

/// A white card with a soft shadow.
RectTransform* Card(const std::string& name, Transform& parent, float x, float y, float w, float h) {
    DropShadow(parent, x, y, w, h, 44);
    auto* card = Box(name, parent, x, y, w, h);
    Rounded(*card, 44, Hex(0xFFFFFF, 0.97f));
    return card;
}

/// A chunky game button: a darker base under a lighter face, with a label.
Button* GameButton(const std::string& name, Transform& parent, float x, float y, float w, float h,
                   const glm::vec4& face, const glm::vec4& base, const std::string& text, int textSize) {
    // Together with the 10 that DropShadow adds, the shadow lies 16 below the button, deeper than
    // a card's.
    DropShadow(parent, x, y + 6, w, h, 48, 0.22f);
    auto* root = Box(name, parent, x, y, w, h);
    auto* baseImage = Rounded(*root, 48, base);
    baseImage->SetRaycastTarget(true);
    // The face is 14 shorter than the root and starts at its top, so a strip of the darker base
    // stays visible below. For a height of 200 the face is 186 high and the gloss about 78.
    auto* faceRt = Box("Face", root->transform(), 0, 0, w, h - 14);
    auto* faceImage = Rounded(*faceRt, 48, face);
    auto* gloss = Box("Gloss", faceRt->transform(), 14, 10, w - 28, (h - 14) * 0.42f);
    Rounded(*gloss, 34, glm::vec4(1, 1, 1, 0.14f));
    // A faint dark copy of the label is made first and moved 4 down, so the white label drawn over
    // it seems raised.
    auto* shade =
        WrappedLabel(faceRt->transform(), text, textSize, glm::vec4(0, 0, 0, 0.18f), TextAnchor::MiddleCenter, true);
    shade->rectTransform().SetAnchoredPosition({0, -4});
    WrappedLabel(faceRt->transform(), text, textSize, glm::vec4(1.0f), TextAnchor::MiddleCenter, true);
    auto* button = root->gameObject().AddComponent<Button>();
    // The press colour applies to the face alone; the base strip keeps its own colour.
    button->SetTargetGraphic(faceImage);
    button->colors.pressedColor = glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    // The name is captured by value because the handler outlives this call, while the parameter is
    // only a reference.
    button->onClick.Subscribe([name] { Log::Info("[Gallery] {0} pressed", name); });
    return button;
}

void TopBar(Transform& canvas) {
    auto* title = Box("Title", canvas, 48, 52, 640, 100);
    auto* shade = WrappedLabel(title->transform(), "Kestrum Bricks", 64, glm::vec4(0.1f, 0.12f, 0.3f, 0.25f),
                               TextAnchor::MiddleLeft, true);
    shade->rectTransform().SetAnchoredPosition({3, -5});
    WrappedLabel(title->transform(), "Kestrum Bricks", 64, glm::vec4(1.0f), TextAnchor::MiddleLeft, true);

    DropShadow(canvas, 692, 54, 340, 96, 48, 0.14f);
    auto* pill = Box("Coins", canvas, 692, 54, 340, 96);
    Rounded(*pill, 48, Hex(0xFFFFFF, 0.95f));
    // The pill's parts are placed by hand: the coin covers 12 to 84, the amount 98 to 248 and the
    // plus 258 to 326 of its 340 width. The insets from the top centre them: (96 - 72) / 2 = 12
    // for the coin, (96 - 68) / 2 = 14 for the plus.
    auto* coin = Box("Coin", pill->transform(), 12, 12, 72, 72);
    auto* coinImage = coin->gameObject().AddComponent<Image>();
    coinImage->SetSprite(SpriteFactory::Circle(72));
    coinImage->SetColor(Hex(0xF4B400));
    auto* inner = Box("Shine", coin->transform(), 12, 10, 48, 48);
    auto* innerImage = inner->gameObject().AddComponent<Image>();
    innerImage->SetSprite(SpriteFactory::Circle(48));
    innerImage->SetColor(Hex(0xFFD54F));
    auto* amount = Box("Amount", pill->transform(), 98, 0, 150, 96);
    WrappedLabel(amount->transform(), "1,250", 44, Ink, TextAnchor::MiddleCenter, true);
    auto* plus = Box("Add", pill->transform(), 258, 14, 68, 68);
    auto* plusImage = plus->gameObject().AddComponent<Image>();
    plusImage->SetSprite(SpriteFactory::Circle(68));
    plusImage->SetColor(Green);
    WrappedLabel(plus->transform(), "+", 52, glm::vec4(1.0f), TextAnchor::MiddleCenter, true)
        ->rectTransform()
        .SetAnchoredPosition({0, 3});
    plus->gameObject().AddComponent<Button>();
}

void ProgressCard(Transform& canvas) {
    auto* card = Card("Progress", canvas, 40, 190, 1000, 300);
    auto& t = card->transform();
    WrappedLabel(Box("Name", t, 44, 30, 600, 60)->transform(), "Fire Station", 46, Ink, TextAnchor::MiddleLeft, true);
    // This box overlaps the name's from 556 to 644. The texts start from opposite edges, so they
    // meet only if one grows long.
    WrappedLabel(Box("Step", t, 556, 30, 400, 60)->transform(), "Step 27 of 40", 34, MutedInk, TextAnchor::MiddleRight);

    auto* track = Box("Bar", t, 44, 112, 912, 64);
    Rounded(*track, 32, Track);
    auto* fillRt = Fill("Fill", track->transform());
    auto* fill = fillRt->gameObject().AddComponent<Image>();
    fill->SetSprite(SpriteFactory::RoundedRect(32));
    fill->SetType(Image::Type::Filled);
    // The share is repeated in the shine's width and in the label below, and stands for 27 of 40
    // steps, 67.5 percent rounded up. Change them together.
    fill->SetFillAmount(0.68f);
    fill->SetColor(Green);
    // The shine is kept 16 inside both ends of the filled part: 912 * 0.68 - 32 is about 588 wide.
    auto* shineRt = Box("Shine", track->transform(), 16, 8, 912 * 0.68f - 32, 18);
    Rounded(*shineRt, 9, glm::vec4(1, 1, 1, 0.28f));
    WrappedLabel(track->transform(), "68%", 36, glm::vec4(1.0f), TextAnchor::MiddleCenter, true);

    auto* hint = Box("Hint", t, 44, 200, 912, 72);
    WrappedLabel(hint->transform(),
                 "Collect <color=#F29D12>250 coins</color> to unlock the <color=#3D8BFF>Fire Truck</color>!", 36,
                 Hex(0x4A5070), TextAnchor::MiddleLeft);
}

void SettingsCard(Transform& canvas) {
    auto* card = Card("Settings", canvas, 40, 1000, 1000, 250);
    auto& t = card->transform();

    // A check box: a grey well, with a green tick box shown while it is on.
    WrappedLabel(Box("VibrationLabel", t, 44, 24, 500, 96)->transform(), "Vibration", 40, Ink, TextAnchor::MiddleLeft);
    auto* box = Box("Vibration", t, 860, 36, 80, 80);
    Rounded(*box, 22, Track)->SetRaycastTarget(true);  // the toggle takes its presses
    // The tick is a child of this green box, so the one CanvasGroup on it shows and hides both.
    auto* on = Fill("On", box->transform());
    Rounded(*on, 22, Green);
    auto* tick = Fill("Tick", on->transform(), 10);
    auto* tickImage = tick->gameObject().AddComponent<Image>();
    tickImage->SetSprite(SpriteFactory::Checkmark(64, 9.0f));
    tickImage->SetRaycastTarget(false);
    auto* onGroup = on->gameObject().AddComponent<CanvasGroup>();
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    // The toggle's own transition is switched off because the handler below does the showing and
    // hiding.
    toggle->toggleTransition = Toggle::ToggleTransition::None;
    // The handler holds a Ref and tests it before use, so a change that arrives after the group is
    // gone does nothing.
    Ref<CanvasGroup> group(onGroup);
    toggle->onValueChanged.Subscribe([group](bool value) {
        if (group) group->SetAlpha(value ? 1.0f : 0.0f);
    });

    // A slider: a track, a blue fill to the value and a round handle.
    WrappedLabel(Box("MusicLabel", t, 44, 132, 300, 96)->transform(), "Music", 40, Ink, TextAnchor::MiddleLeft);
    auto* sliderRt = Box("Music", t, 360, 132, 580, 96);
    auto* slider = sliderRt->gameObject().AddComponent<Slider>();
    auto* bar = RectTransform::Create("Track", &sliderRt->transform());
    bar->SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors span the slider's width, so -40 leaves 20 free at each end: 580 - 40 = 540 wide,
    // and 22 high. Fill and handle move within this bar, which puts the value 0.7 at 378 from its
    // left end.
    bar->SetSizeDelta({-40, 22});
    bar->SetAnchoredPosition({0, 0});
    Rounded(*bar, 11, Track)->SetRaycastTarget(true);  // a press on the track moves the slider
    auto* fillArea = Fill("FillArea", bar->transform());
    auto* fillRt = Fill("Fill", fillArea->transform());
    Rounded(*fillRt, 11, Blue);
    auto* handleArea = Fill("HandleArea", bar->transform());
    auto* handle = RectTransform::Create("Handle", &handleArea->transform());
    handle->SetSizeDelta({64, 64});
    DropShadow(handle->transform(), -6, -6, 76, 76, 38, 0.2f);
    // The ring is 76 wide on a handle of 64, so an offset of -6 centres it; the shadow above uses
    // the same box.
    auto* ring = Box("Ring", handle->transform(), -6, -6, 76, 76);
    auto* ringImage = ring->gameObject().AddComponent<Image>();
    ringImage->SetSprite(SpriteFactory::Circle(76));
    ringImage->SetColor(Blue);
    auto* knob = Box("Knob", ring->transform(), 10, 10, 56, 56);
    auto* knobImage = knob->gameObject().AddComponent<Image>();
    knobImage->SetSprite(SpriteFactory::Circle(56));
    knobImage->SetColor(glm::vec4(1.0f));
    slider->SetTargetGraphic(knobImage);
    slider->SetFillRect(fillRt);
    slider->SetHandleRect(handle);
    slider->SetValue(0.7f);
    // Once the slider has the handle, the height given here is added to the track's: 22 + 42 = 64,
    // which keeps the ring centred. This must therefore come after SetHandleRect.
    handle->SetSizeDelta({64, 64 - 22});  // the handle stretches over the track's height
}

void ModelList(Transform& canvas) {
    auto* card = Card("Models", canvas, 40, 1280, 1000, 330);
    auto& t = card->transform();
    auto* view = Fill("Viewport", t, 20);
    view->gameObject().AddComponent<RectMask2D>();
    auto* viewImage = view->gameObject().AddComponent<Image>();  // catches drags between the cards
    // Fully transparent, since the image is there for input and not to be seen.
    viewImage->SetColor(glm::vec4(0.0f));
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->vertical = false;

    auto* content = RectTransform::Create("Content", &view->transform());
    // The content is pinned to the viewport's left edge and stretched over its height. With the
    // pivot on the left as well, it grows to the right as the fitter below sets its width.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* row = content->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->spacing = 24;
    // The viewport is 330 - 2 * 20 = 290 high, which is just a cell of 270 with 10 above and
    // below.
    row->padding = {12, 12, 10, 10};
    // The group only places the cells; they keep the size of 210 by 270 set in the loop.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::MiddleLeft;
    // The width follows from the cells: six of 210, five gaps of 24 and 12 at each end make 1404.
    content->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);

    struct Model {
        const char* name;
        unsigned color;
        int progress;  // percent; −1: locked
    };
    const Model models[] = {{"Tractor", 0xF25C54, 100}, {"Fire Truck", 0x3D8BFF, 68}, {"Windmill", 0xF7B32B, 20},
                            {"Rocket", 0x9B6BF2, 0},    {"Lighthouse", 0x2EC4B6, -1}, {"Castle", 0xFF8C42, -1}};
    for (const Model& m : models) {
        const bool locked = m.progress < 0;
        auto* cell = RectTransform::Create(m.name, &content->transform());
        cell->SetSizeDelta({210, 270});
        Rounded(*cell, 36, locked ? Hex(0xEEF0F5) : Hex(0xF5F7FC))->SetRaycastTarget(true);
        cell->gameObject().AddComponent<Button>();
        auto* icon = Box("Icon", cell->transform(), 25, 22, 160, 120);
        Rounded(*icon, 26, locked ? Hex(0xC5CAD6) : Hex(m.color));
        for (int s = 0; s < 2; ++s) {  // two studs make it a brick
            // The studs cover 30 to 66 and 94 to 130 of the icon's 160, which leaves 30 free on
            // both sides.
            auto* stud = Box("Stud", icon->transform(), 30.0f + 64.0f * static_cast<float>(s), 22, 36, 36);
            auto* studImage = stud->gameObject().AddComponent<Image>();
            studImage->SetSprite(SpriteFactory::Circle(36));
            studImage->SetColor(glm::vec4(1, 1, 1, 0.35f));
            studImage->SetRaycastTarget(false);
        }
        WrappedLabel(Box("Name", cell->transform(), 10, 150, 190, 48)->transform(), m.name, 28, locked ? MutedInk : Ink,
                     TextAnchor::MiddleCenter, true);
        if (locked) {
            WrappedLabel(Box("Lock", cell->transform(), 10, 200, 190, 48)->transform(), "LOCKED", 26, MutedInk,
                         TextAnchor::MiddleCenter);
            // A locked model shows its caption in place of the progress bar.
            continue;
        }
        auto* bar = Box("Bar", cell->transform(), 25, 212, 160, 22);
        Rounded(*bar, 11, Track);
        // At 0 percent, as for the Rocket, the empty track is left without a fill.
        if (m.progress > 0) {
            auto* fill = Fill("Fill", bar->transform())->gameObject().AddComponent<Image>();
            fill->SetSprite(SpriteFactory::RoundedRect(11));
            fill->SetType(Image::Type::Filled);
            fill->SetFillAmount(static_cast<float>(m.progress) / 100.0f);
            fill->SetColor(m.progress >= 100 ? Green : Hex(0xF7B32B));
            fill->SetRaycastTarget(false);
        }
    }
    // The layout has to run now: until then the content still has its initial width of 0, and a
    // scroll position given as a share would have nothing to refer to.
    Canvas::ForceUpdateCanvases();
    // The content is 1404 wide in a viewport of 960, so 0.12 of the 444 left over scrolls it by
    // about 53.
    scroll->SetHorizontalNormalizedPosition(0.12f);
}

/// A hint over the free middle of the screen, where the game shows the model.
void Hint(Transform& canvas) {
    // Centred across the screen, 190 + 700 + 190 = 1080, between the progress card ending at 490
    // and the settings card starting at 1000.
    auto* pill = Box("Hint", canvas, 190, 800, 700, 88);
    Rounded(*pill, 44, glm::vec4(0.12f, 0.14f, 0.28f, 0.55f));
    WrappedLabel(pill->transform(), "Tap <color=#7CE38B>PLAY</color> to start building", 36, glm::vec4(1.0f),
                 TextAnchor::MiddleCenter);
}

void ActionButtons(Transform& canvas) {
    // The two buttons fill the width between margins of 40: 640 + a gap of 30 + 330 = 1000.
    GameButton("Play", canvas, 40, 1660, 640, 200, Green, GreenDeep, "PLAY", 76);
    GameButton("Shop", canvas, 710, 1660, 330, 200, Orange, OrangeDeep, "SHOP", 54);
}

}  // namespace

void BuildGalleryUi() {
    auto* root = GameObject::Create("GalleryUi");
    // Without a root object there is nothing to build on, so the gallery simply goes without its
    // overlay.
    if (!root) return;
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(10);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // Applied at once so that the canvas has its scaled size before ModelList forces a layout and
    // sets its scroll position.
    scaler->Apply();
    Transform& t = root->transform();
    TopBar(t);
    ProgressCard(t);
    SettingsCard(t);
    Hint(t);
    ModelList(t);
    ActionButtons(t);
}

}  // namespace Kestrum
