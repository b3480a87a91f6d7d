/*
 * Builds the rank view's object tree in code and wires the parts into the fields that
 * PlayerRankView and its bar work with. Children are created from back to front, because later
 * siblings are drawn over earlier ones: backdrop, glow, suns, containers, then the texts and the
 * button. The bar starts in the default container and moves to the middle one for a celebration,
 * so both are made at the bar's size.
 */
#include "meta/rank/PlayerRankViewBuilder.h"

#include "application/toolkit/SafeAreaRectTransform.h"
#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "meta/rank/LoopImageAnimator.h"
#include "meta/rank/PlayerRankProgressBarView.h"
#include "meta/rank/PlayerRankView.h"

namespace Kestrum::Features::PlayerRank {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Toolkit::ShapeSprites;

namespace {

const glm::vec2 BarSize = PlayerRankBarSize;
// Shared by the glow, the suns, the middle container and the offsets of the texts and the button,
// so changing it moves the whole celebration. The rank-up text, 300 above it, sits at 380.
const glm::vec2 Middle(0.0f, 80.0f);

PlayerRankProgressBarView* BuildBar(Transform& parent) {
    auto* root = RectTransform::Create("PlayerRankProgressBar", &parent);
    root->SetSizeDelta(BarSize);
    auto* bar = root->gameObject().AddComponent<PlayerRankProgressBarView>();
    Transform& t = root->transform();

    // The pill, starting under the icon's middle.
    const glm::vec2 pillSize(BarSize.x - 70.0f, 76.0f);
    // Shifting by half of the 70 taken off the width keeps the right edges together: (w - 70) / 2
    // + 35 = w / 2. The left edge ends up 70 in, where the icon has its centre.
    const glm::vec2 pillCentre(35.0f, 0.0f);
    DropShadow(t, {0.5f, 0.5f}, pillCentre, pillSize, 38, 0.2f, 6.0f);
    auto* pill = Place("Pill", t, {0.5f, 0.5f}, pillCentre, pillSize);
    Rounded(*pill, 38, Hex(0x173C82));
    // The margin of 8 leaves a height of 76 - 16 = 60, so the radius of 30 is half of it, as 38 is
    // for the pill; both ends stay fully round.
    auto* track = Fill("Track", pill->transform(), 8.0f);
    Rounded(*track, 30, Hex(0x0F2A5E));
    auto* fillRect = Fill("Fill", track->transform());
    auto* fill = fillRect->gameObject().AddComponent<Image>();
    fill->SetSprite(SpriteFactory::RoundedRect(30));
    // The view changes only the fill amount, not the width, so the rounded shape is revealed and
    // not squeezed.
    fill->SetType(Image::Type::Filled);
    fill->SetFillAmount(0.0f);
    fill->SetColor(Palette::Gold);
    fill->SetRaycastTarget(false);
    // Comes after the fill under the same parent, so it lies over the gold. The anchors stretch it
    // along the track's top edge, 15 short at each end.
    auto* shine = RectTransform::Create("Shine", &track->transform());
    shine->SetAnchors({0, 1}, {1, 1});
    shine->SetPivot({0.5f, 1.0f});
    shine->SetSizeDelta({-30.0f, 14.0f});
    shine->SetAnchoredPosition({0.0f, -6.0f});
    Rounded(*shine, 7, glm::vec4(1, 1, 1, 0.22f));
    auto* percent = Place("Percent", track->transform(), {0.5f, 0.5f}, {40.0f, 0.0f}, {300.0f, 70.0f});
    bar->percentText = ShadedLabel(percent->transform(), "0%", 44, glm::vec4(1.0f), Hex(0x0A1A3C, 0.6f), 3.0f).front;
    bar->fillImage = fill;

    // Created last so that it covers the pill's left end.
    auto* icon = Place("Icon", t, {0.0f, 0.5f}, {70.0f, 0.0f}, {150.0f, 150.0f});
    auto* iconImage = icon->gameObject().AddComponent<Image>();
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);
    bar->icon = iconImage;
    return bar;
}

}  // namespace

PlayerRankView* BuildPlayerRankView(Transform& parent, const PlayerRankViewLayout& layout) {
    auto* root = Fill("PlayerRankView", parent);
    // A negative order means no canvas of its own; the view then sorts with its parent's.
    if (layout.sortingOrder >= 0) {
        auto* canvas = root->gameObject().AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(layout.sortingOrder);
    }
    auto* view = root->gameObject().AddComponent<PlayerRankView>();
    Transform& r = root->transform();

    // The celebration's backdrop takes every press meant for the screen below.
    auto* backdrop = Fill("Background", r);
    auto* background = backdrop->gameObject().AddComponent<Image>();
    // Starts at the alpha that BringCelebrationIn fades back to. Show deactivates the object on
    // the first frame, so outside a rank-up it holds back no presses.
    background->SetColor(Hex(0x0B1230, PlayerRankView::BackdropAlpha));
    view->_backgroundImage = background;
    auto* glow = Place("Mask", r, {0.5f, 0.5f}, Middle, {1500.0f, 1500.0f});
    view->_maskImage = Picture(*glow, ShapeSprites::Glow(256), Hex(0xFFB938, PlayerRankView::BackdropAlpha));
    auto* sunMask = Place("SunMask", r, {0.5f, 0.5f}, Middle, {1150.0f, 1150.0f});
    Picture(*sunMask, ShapeSprites::Sunburst(512, 16), Hex(0xFFE08A, 0.5f));
    view->_sunMaskAnimator = sunMask->gameObject().AddComponent<LoopImageAnimator>();
    auto* sun = Place("Sun", r, {0.5f, 0.5f}, Middle, {780.0f, 780.0f});
    Picture(*sun, ShapeSprites::Sunburst(512, 10), Hex(0xFFFFFF, 0.55f));
    view->_sunAnimator = sun->gameObject().AddComponent<LoopImageAnimator>();

    auto* rankUp = Place("RankUpText", r, {0.5f, 0.5f}, Middle + glm::vec2(0.0f, 300.0f), {960.0f, 150.0f});
    auto* rankUpText = Label(rankUp->transform(), "New rank!", 104, Palette::GoldLight);
    Localize(*rankUpText, "ui_rank_up");
    view->_rangUpText = rankUpText;
    auto* name = Place("RankNameText", r, {0.5f, 0.5f}, Middle + glm::vec2(0.0f, -190.0f), {960.0f, 120.0f});
    // Left empty because the name is known only at a rank-up, when ShowNewRank fills it in.
    view->_rangNameText = Label(name->transform(), "", 76, glm::vec4(1.0f));

    RectTransform* face = nullptr;
    auto* button = ChunkyButton("ContinueButton", r, {0.5f, 0.5f}, Middle + glm::vec2(0.0f, -430.0f), {540.0f, 170.0f},
                                Palette::Green, Palette::GreenDeep, &face);
    Localize(ShadedLabel(face->transform(), "Continue", 56, glm::vec4(1.0f), Hex(0x1F7A36, 0.55f), 4.0f),
             "ui_continue");
    view->_continueButton = button;

    // Placed after the suns but before the texts in drawing order, so the bar moved into it covers
    // the rays and leaves the words readable.
    auto* middle = Place("MiddleContainer", r, {0.5f, 0.5f}, Middle, BarSize);
    view->_middleContainer = middle;
    auto* safe = Fill("SafeArea", r);
    safe->gameObject().AddComponent<Toolkit::SafeAreaRectTransform>()->Apply();
    auto* place = Place("DefaultContainer", safe->transform(), layout.barAnchor, layout.barOffset, BarSize);
    // The layout's scale sits on the container and not on the bar, whose own scale the view
    // animates between 1 and CelebrationScale. With a barScale of 0.5 the bar returns to scale 1
    // and still appears at half size here.
    place->transform().SetLocalScale(glm::vec3(layout.barScale, layout.barScale, 1.0f));
    view->_defaultContainer = place;
    view->_progressBarView = BuildBar(place->transform());
    // The button and the texts come last: over the bar when it grows in the middle.
    button->transform().SetAsLastSibling();
    rankUp->transform().SetAsLastSibling();
    name->transform().SetAsLastSibling();
    return view;
}

}  // namespace Kestrum::Features::PlayerRank
