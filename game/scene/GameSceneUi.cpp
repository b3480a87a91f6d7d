/*
 * Builds the game screen's widgets in code and returns pointers to the parts that are placed or
 * filled later. BuildGameSceneUi makes the canvas, two strips and the safe area, then BuildPanel
 * hangs the instruction card in the safe area and wires its labels and images into a
 * BricksInstructionView. The order of creation matters, since later siblings draw over earlier
 * ones. Rects anchored to the top edge take negative y offsets to go down.
 */
#include "game/scene/GameSceneUi.h"

#include <cmath>
#include <string>

#include "application/localization/LocalizeText.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/instruction/BrickInstructionCellView.h"
#include "game/instruction/BricksInstructionView.h"

namespace Kestrum::ApplicationState::GameState::Scene {

namespace {

using namespace Kestrum::Engine;
using namespace Toolkit::UiKit;

using Toolkit::UiKit::Palette::Green;
using Toolkit::UiKit::Palette::Ink;
using Toolkit::UiKit::Palette::MutedInk;
using Toolkit::UiKit::Palette::Track;
const glm::vec4 Orange = Hex(0xFF9F2E);
const glm::vec4 FloorColor = Hex(0xDCE6F2);

// The shadow, the card and the returned panelHeight share these, so they stay lined up when one
// changes.
constexpr float PanelMargin = 28.0f;
constexpr float PanelTop = 20.0f;
constexpr float PanelHeight = 220.0f;

/// A soft shadow under a card that stretches across its parent.
void StretchedShadow(Transform& parent, float top, float height, float margin, int radius, float alpha) {
    // The shadow image has a soft rim of this width, so the rect grows by it on each side. For the
    // card (top 20, height 220) the shadow's body starts at 30, which is 10 below the card's top,
    // and is as tall as the card.
    const float pad = ShadowPadding();
    auto* rt = RectTransform::Create("Shadow", &parent);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({-2.0f * margin + 2.0f * pad, height + 2.0f * pad});
    rt->SetAnchoredPosition({0, -(top - pad + 10.0f)});
    ShadowImage(*rt, radius, alpha);
}

Instruction::BricksInstructionView* BuildPanel(Transform& safeArea) {
    // The panel's object holds its shadow and its card, so hiding the panel hides both.
    auto* root = RectTransform::Create("InstructionPanel", &safeArea);
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    root->gameObject().SetActive(false);  // wired before it wakes
    StretchedShadow(root->transform(), PanelTop, PanelHeight, PanelMargin, 48, 0.18f);
    auto* panel = RectTransform::Create("Card", &root->transform());
    panel->SetAnchors({0, 1}, {1, 1});
    panel->SetPivot({0.5f, 1});
    // With anchors stretched across the parent, the width is an offset from the parent's: a safe
    // area 1080 wide gives a card of 1080 - 56 = 1024.
    panel->SetSizeDelta({-2.0f * PanelMargin, PanelHeight});
    panel->SetAnchoredPosition({0, -PanelTop});
    Rounded(*panel, 48, Hex(0xFFFFFF, 0.96f));
    Transform& t = panel->transform();

    // The next brick: its picture in a soft well, with how many are left on a badge.
    auto* well = Box("NextBrick", t, 20, 20, 180, 180);
    Rounded(*well, 36, Hex(0xEEF3FB));
    auto* cell = well->gameObject().AddComponent<Instruction::BrickInstructionCellView>();
    auto* picture = Fill("Picture", well->transform(), 8);
    auto* raw = picture->gameObject().AddComponent<RawImage>();
    raw->SetRaycastTarget(false);
    cell->brickImage = raw;
    // The badge hangs over the well's side on purpose: 112 + 96 = 208 against a well 180 wide.
    auto* badge = Box("Count", well->transform(), 112, 118, 96, 70);
    Rounded(*badge, 35, Orange);
    auto* countShade =
        WrappedLabel(badge->transform(), "", 40, glm::vec4(0, 0, 0, 0.16f), TextAnchor::MiddleCenter, true);
    countShade->rectTransform().SetAnchoredPosition({0, -3});
    cell->countText = WrappedLabel(badge->transform(), "", 40, glm::vec4(1.0f), TextAnchor::MiddleCenter, true);

    // Progress: "12/40" and a bar that fills. The caption ends where the counts begin, so a long
    // translation wraps or shrinks instead of running under them.
    constexpr float CountsWidth = 300.0f, CountsRight = 30.0f, CaptionLeft = 236.0f, Gap = 16.0f;
    auto* caption = RectTransform::Create("Caption", &t);
    caption->SetAnchors({0, 1}, {1, 1});
    caption->SetPivot({0, 1});
    // The offset is 236 + 300 + 30 + 16 = 582. On a card 1024 wide the caption runs from 236 to
    // 678 and the counts from 694 to 994, which leaves the gap of 16.
    caption->SetSizeDelta({-(CaptionLeft + CountsWidth + CountsRight + Gap), 56.0f});
    caption->SetAnchoredPosition({CaptionLeft, -30.0f});
    Toolkit::UiKit::Localize(*WrappedLabel(caption->transform(), "", 30, MutedInk, TextAnchor::MiddleLeft, true),
                             "ui_build_progress");

    auto* counts = RectTransform::Create("Counts", &t);
    counts->SetAnchors({1, 1}, {1, 1});
    counts->SetPivot({1, 1});
    counts->SetSizeDelta({CountsWidth, 70.0f});
    counts->SetAnchoredPosition({-CountsRight, -22.0f});
    // The two boxes split the 300 units in half. The current count is aligned right and the goal
    // left, so they meet in the middle and grow outwards as digits are added. The slash belongs to
    // the goal's text.
    auto* goalRt = Box("Goal", counts->transform(), 150, 0, 150, 70);
    auto* goal = WrappedLabel(goalRt->transform(), "/0", 40, MutedInk, TextAnchor::MiddleLeft, true);
    auto* currentRt = Box("Current", counts->transform(), 0, 0, 150, 70);
    auto* current = WrappedLabel(currentRt->transform(), "0", 52, Ink, TextAnchor::MiddleRight, true);

    auto* track = RectTransform::Create("Bar", &t);
    track->SetAnchors({0, 1}, {1, 1});
    track->SetPivot({0, 1});
    // 266 is the left edge at 236 plus a right margin of 30, so the bar lines up with the caption
    // and the counts. The sums are written out here and for the colour name, so both need changing
    // along with CaptionLeft or CountsRight.
    track->SetSizeDelta({-266.0f, 52.0f});
    track->SetAnchoredPosition({236.0f, -118.0f});
    Rounded(*track, 26, Track);
    auto* fillRt = Fill("Fill", track->transform());
    auto* fill = fillRt->gameObject().AddComponent<Image>();
    fill->SetSprite(SpriteFactory::RoundedRect(26));
    // A filled image shows the share of itself given by the fill amount, from 0 to 1, so progress
    // moves without resizing the rect.
    fill->SetType(Image::Type::Filled);
    fill->SetFillAmount(0.0f);
    fill->SetColor(Green);
    fill->SetRaycastTarget(false);
    // Made after the fill so that the gloss lies over it.
    auto* shine = RectTransform::Create("Shine", &track->transform());
    shine->SetAnchors({0, 1}, {1, 1});
    shine->SetPivot({0.5f, 1});
    shine->SetSizeDelta({-28.0f, 14.0f});
    shine->SetAnchoredPosition({0.0f, -7.0f});
    Rounded(*shine, 7, glm::vec4(1, 1, 1, 0.3f));

    // The needed brick's colour by name, under the bar: told apart without seeing colour.
    auto* colorName = RectTransform::Create("ColorName", &t);
    colorName->SetAnchors({0, 1}, {1, 1});
    colorName->SetPivot({0, 1});
    colorName->SetSizeDelta({-266.0f, 40.0f});
    colorName->SetAnchoredPosition({CaptionLeft, -176.0f});
    auto* colorNameText = WrappedLabel(colorName->transform(), "", 30, Ink, TextAnchor::MiddleLeft, true);
    cell->colorNameLabel = colorNameText->gameObject().AddComponent<Infrastructure::Localization::LocalizeText>();

    // The idle hint's outline around the whole card.
    auto* outlineRt = Fill("Outline", t, -6.0f);
    auto* outline = outlineRt->gameObject().AddComponent<Image>();
    outline->SetSprite(SpriteFactory::RoundedOutline(54, 9.0f));
    outline->SetType(Image::Type::Sliced);
    outline->SetRaycastTarget(false);

    // The view sits on the root, not the card, so it shares the object that hides the shadow and
    // card together.
    auto* view = root->gameObject().AddComponent<Instruction::BricksInstructionView>();
    view->baseInstructionCell = cell;
    view->progressImage = fill;
    view->currentProgressText = current;
    view->goalProgressText = goal;
    view->outlineImage = outline;
    root->gameObject().SetActive(true);
    return view;
}

}  // namespace

GameSceneUi BuildGameSceneUi() {
    GameSceneUi ui;
    auto* root = GameObject::Create("GameUi");
    ScreenCanvas(*root, 10);

    // This strip and the fade below get no size or place here; the caller must lay them out
    // through the returned pointers. Both come before the safe area, so the panel draws over them.
    auto* filler = RectTransform::Create("BelowTheBox", &root->transform());
    filler->gameObject().AddComponent<Image>()->SetColor(FloorColor);
    ui.bottomFiller = filler;

    auto* fade = RectTransform::Create("ViewsBorderFade", &root->transform());
    auto* fadeImage = fade->gameObject().AddComponent<RawImage>();
    // The clear end keeps the floor's own red, green and blue and drops only the alpha, so the
    // blend does not pass through a darker tint.
    fadeImage->SetTexture(SpriteFactory::VerticalGradient(FloorColor, glm::vec4(glm::vec3(FloorColor), 0.0f)));
    fadeImage->SetRaycastTarget(false);
    ui.viewsBorderFade = fade;

    auto* safe = RectTransform::Create("SafeArea", &root->transform());
    safe->SetAnchors({0, 0}, {1, 1});
    safe->SetSizeDelta({0, 0});
    ui.safeArea = safe;
    ui.panel = BuildPanel(safe->transform());
    // The card's bottom edge is at 20 + 220 = 240; the 24 more keeps a gap below it, 264 in all.
    ui.panelHeight = PanelTop + PanelHeight + 24.0f;
    return ui;
}

}  // namespace Kestrum::ApplicationState::GameState::Scene
