/*
 * Builds the object tree of the screen shown after a finished model and hands its parts to the
 * components that run them. BuildCompletionScreen creates the canvas root and, under it, the view,
 * the rank view and the prompt, each switched off here and drawn in that order. While it builds,
 * it fills the fields of the controller, view, animator and merge animation, so layout and wiring
 * have to change together. Small helpers make the repeated pieces such as stars, badges and the
 * ribbon header. ConnectToGameController is a separate second step that takes the returned
 * CompletionScreen and subscribes the two buttons that leave the game.
 */
#include "game/complete/CompletionScreenBuilder.h"

#include <string>
#include <vector>

#include "application/toolkit/IdleBounce.h"
#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/TransformRef.h"
#include "application/toolkit/UiKit.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/complete/CompleteGameController.h"
#include "game/complete/CompleteGameView.h"
#include "game/complete/CompleteGameViewAnimator.h"
#include "game/complete/RewardMergeAnimation.h"
#include "game/controller/GameController.h"
#include "game/ui/EndGameView.h"
#include "meta/rank/PlayerRankView.h"
#include "meta/rank/PlayerRankViewBuilder.h"

namespace Kestrum::ApplicationState::GameState::Complete {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Toolkit::ShapeSprites;
using Toolkit::TransformRef;

const glm::vec4 White(1.0f);
const glm::vec4 SoftShade(0.1f, 0.12f, 0.3f, 0.28f);

/// A star with a darker copy under it.
void DecorStar(Transform& parent, glm::vec2 offset, float size, float tilt) {
    // The shade is created first because later siblings draw on top. It sits 7 units lower with
    // the same size and tilt, so only a thin darker edge shows under the star.
    auto* shade = Place("StarShade", parent, {0.5f, 0.5f}, offset + glm::vec2(0.0f, -7.0f), glm::vec2(size));
    Picture(*shade, ShapeSprites::Star(static_cast<int>(size)), Palette::GoldDeep);
    shade->transform().SetLocalEulerAngles({0.0f, 0.0f, tilt});
    auto* star = Place("Star", parent, {0.5f, 0.5f}, offset, glm::vec2(size));
    Picture(*star, ShapeSprites::Star(static_cast<int>(size)), Palette::Gold);
    star->transform().SetLocalEulerAngles({0.0f, 0.0f, tilt});
    // The shine is a child of the star, so it inherits the tilt and its offset turns with it. For
    // a size of 104 it is 57.2 units wide and 6.24 above the centre, and its sprite is requested
    // at 57 because the cast drops the fraction.
    auto* shine = Place("Shine", star->transform(), {0.5f, 0.5f}, {0.0f, size * 0.06f}, glm::vec2(size * 0.55f));
    Picture(*shine, ShapeSprites::Star(static_cast<int>(size * 0.55f)), Palette::GoldLight);
}

/// A reward badge: a cream pill with a gold rim, a coin and the amount. Answers the amount label.
Text* Badge(Transform& parent, const std::string& name, glm::vec2 size, std::vector<Ref<Text>>& amountLabels,
            int fontSize = 66) {
    // No anchor or position is set on the badge itself. The caller decides where it lands, either
    // through a wrapper of the same size or through a layout group.
    auto* root = RectTransform::Create(name, &parent);
    root->SetSizeDelta(size);
    // Half the height gives fully round ends. A height of 150 gives radius 75, and the body takes
    // 70 so that its curve follows the rim 5 units further out. A height of 10 would already bring
    // the inner radius down to 0.
    const int radius = static_cast<int>(size.y * 0.5f);
    DropShadow(root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, radius, 0.18f, 8.0f);
    auto* rim = Fill("Rim", root->transform());
    Rounded(*rim, radius, Palette::GoldDeep);
    auto* body = Fill("Body", root->transform(), 5.0f);
    Rounded(*body, radius - 5, Palette::Cream);
    auto* gloss = RectTransform::Create("Gloss", &body->transform());
    gloss->SetAnchors({0, 1}, {1, 1});
    gloss->SetPivot({0.5f, 1.0f});
    // With both anchors on the top edge, the width is relative to the body and the height is
    // absolute. A badge 150 high gets a strip 105 narrower than its body and 48 high, and the
    // radius of 24 rounds its ends fully.
    gloss->SetSizeDelta({-size.y * 0.7f, size.y * 0.32f});
    gloss->SetAnchoredPosition({0.0f, -8.0f});
    Rounded(*gloss, static_cast<int>(size.y * 0.16f), glm::vec4(1, 1, 1, 0.55f));
    // Coin and amount share the width by fractions of the height. At 150 the coin is 114 wide and
    // centred 75 from the left, so it ends at 132; the amount starts at 142.5 and stops 45 before
    // the right edge.
    const float coin = size.y * 0.76f;
    Coin(body->transform(), {0.0f, 0.5f}, {size.y * 0.5f, 0.0f}, coin);
    auto* amount = RectTransform::Create("Amount", &body->transform());
    amount->SetAnchors({0, 0}, {1, 1});
    amount->SetOffsetMin({size.y * 0.95f, 0.0f});
    amount->SetOffsetMax({-size.y * 0.3f, 0.0f});
    auto* label = Label(amount->transform(), "0", fontSize, Palette::Ink);
    // Appends, so several badges can fill one list, and the order of the calls becomes the order
    // of the entries.
    amountLabels.emplace_back(label);
    return label;
}

/// A horizontal strip filled with a vertical gradient.
void Gradient(Transform& parent, const std::string& name, float fromY, float toY, const glm::vec4& bottom,
              const glm::vec4& top) {
    auto* rt = RectTransform::Create(name, &parent);
    // The size is relative to the anchors, so zero makes the strip cover exactly the share of the
    // parent between `fromY` and `toY` at any screen size; 0.7 to 1.0 is the top 30 percent.
    rt->SetAnchors({0.0f, fromY}, {1.0f, toY});
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    auto* image = rt->gameObject().AddComponent<RawImage>();
    image->SetTexture(SpriteFactory::VerticalGradient(bottom, top));
    // The strip spans the whole width, so as a raycast target it could take presses meant for
    // something beneath it.
    image->SetRaycastTarget(false);
}

// Carries the parts the animator needs out of BuildHeader. `container` holds the whole header,
// while `header` is only the title inside the ribbon's face, so the title can move on its own.
struct Header {
    RectTransform* container;
    CanvasGroup* group;
    Transform* header;
    GameObject* subtitle;
};

Header BuildHeader(Transform& view) {
    Header h{};
    h.container = Place("Congratulation", view, {0.5f, 1.0f}, {0.0f, -270.0f}, {960.0f, 380.0f});
    // One group on the container lets a single alpha fade the stars, the ribbon and the texts
    // together, along with the time pill and the record sticker that BuildCompletionScreen hangs
    // under it later.
    h.group = h.container->gameObject().AddComponent<CanvasGroup>();
    Transform& t = h.container->transform();

    DecorStar(t, {-215.0f, 120.0f}, 104.0f, 14.0f);
    DecorStar(t, {215.0f, 120.0f}, 104.0f, -14.0f);
    DecorStar(t, {0.0f, 150.0f}, 156.0f, 0.0f);

    // The ribbon: ends hanging behind a chunky band, folded under it.
    for (float side : {-1.0f, 1.0f}) {
        // Fold and tail are created before the band so that it covers their inner parts. The band
        // reaches 390 from the centre and a tail runs from 324 to 492 before its tilt, so 66 units
        // stay tucked behind and 102 stick out.
        auto* fold = Place("Fold", t, {0.5f, 0.5f}, {side * 352.0f, -66.0f}, {62.0f, 62.0f});
        fold->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        Rounded(*fold, 8, Hex(0x8E3510));
        auto* tail = Place("RibbonEnd", t, {0.5f, 0.5f}, {side * 408.0f, -40.0f}, {168.0f, 116.0f});
        // `side` mirrors the tilt as well as the position: 5 degrees on the left, -5 on the right.
        // The fold needs no mirroring, since a square turned by 45 or -45 degrees looks the same.
        tail->transform().SetLocalEulerAngles({0.0f, 0.0f, side * -5.0f});
        Rounded(*tail, 24, Hex(0xB84A1A));
        auto* tailFace = RectTransform::Create("Face", &tail->transform());
        tailFace->SetAnchors({0, 0}, {1, 1});
        // The face is 12 units shorter than the tail and raised by half of that, so the top edges
        // meet and a strip of 12 units in the darker colour stays visible below. The band follows
        // the same rule with 14 and 7, the record sticker with 8 and 4.
        tailFace->SetSizeDelta({0.0f, -12.0f});
        tailFace->SetAnchoredPosition({0.0f, 6.0f});
        Rounded(*tailFace, 24, Hex(0xE0662A));
    }
    DropShadow(t, {0.5f, 0.5f}, {0.0f, 0.0f}, {780.0f, 150.0f}, 40, 0.22f, 12.0f);
    auto* band = Place("Ribbon", t, {0.5f, 0.5f}, {0.0f, 0.0f}, {780.0f, 150.0f});
    Rounded(*band, 40, Hex(0xE0662A));
    auto* face = RectTransform::Create("Face", &band->transform());
    face->SetAnchors({0, 0}, {1, 1});
    face->SetSizeDelta({0.0f, -14.0f});
    face->SetAnchoredPosition({0.0f, 7.0f});
    Rounded(*face, 40, Hex(0xFF8A3D));
    auto* gloss = RectTransform::Create("Gloss", &face->transform());
    gloss->SetAnchors({0, 1}, {1, 1});
    gloss->SetPivot({0.5f, 1.0f});
    gloss->SetSizeDelta({-30.0f, 52.0f});
    gloss->SetAnchoredPosition({0.0f, -9.0f});
    Rounded(*gloss, 26, glm::vec4(1, 1, 1, 0.22f));

    auto* header = Place("Header", face->transform(), {0.5f, 0.5f}, {0.0f, 2.0f}, {760.0f, 130.0f});
    Localize(ShadedLabel(header->transform(), "Well done!", 86, White, Hex(0xB04312, 0.95f), 6.0f),
             "ui_complete_title");
    h.header = &header->transform();

    auto* subtitle = Place("CongratulationText", t, {0.5f, 0.5f}, {0.0f, -138.0f}, {900.0f, 80.0f});
    Localize(ShadedLabel(subtitle->transform(), "Model complete", 52, White, SoftShade, 4.0f), "ui_model_complete");
    h.subtitle = &subtitle->gameObject();
    return h;
}

}  // namespace

CompletionScreen BuildCompletionScreen(int sortingOrder) {
    CompletionScreen screen;
    auto* root = GameObject::Create("CompletionScreen");
    screen.root = root;
    ScreenCanvas(*root, sortingOrder);
    // The controller goes on the root, not on the view object, so switching the view off leaves
    // the controller's own object active. Its `view` and `viewAnimator` are still unset at this
    // point and are filled further down.
    screen.controller = root->AddComponent<CompleteGameController>();

    auto* viewRect = Fill("EndGameView", root->transform());
    GameObject& viewObject = viewRect->gameObject();
    // Switched off before the components are added, so they are attached and wired while their
    // object is inactive. Keep this line ahead of the AddComponent calls. Nothing in this function
    // switches the view on again.
    viewObject.SetActive(false);
    viewObject.AddComponent<UI::EndGameView>();
    auto* view = viewObject.AddComponent<CompleteGameView>();
    auto* animator = viewObject.AddComponent<CompleteGameViewAnimator>();
    auto* merge = viewObject.AddComponent<RewardMergeAnimation>();
    screen.view = view;
    screen.animator = animator;
    screen.merge = merge;
    // The links run both ways: the controller reaches the view and the animator, the view reaches
    // the animator and the merge animation, and the animator points back at the view. Their other
    // fields are filled below as the objects come into being.
    screen.controller->view = view;
    screen.controller->viewAnimator = animator;
    view->completeGameViewAnimator = animator;
    view->rewardMergeAnimation = merge;
    animator->view = view;
    Transform& v = viewRect->transform();

    // Shades at the top and the bottom keep the texts readable over any sky.
    Gradient(v, "TopShade", 0.7f, 1.0f, Hex(0x1B2A5A, 0.0f), Hex(0x1B2A5A, 0.42f));
    Gradient(v, "BottomShade", 0.0f, 0.36f, Hex(0x1B2A5A, 0.38f), Hex(0x1B2A5A, 0.0f));

    const Header header = BuildHeader(v);
    animator->congratulationContainer = header.container;
    animator->congratulationCanvasGroup = header.group;
    animator->headerTextContainer = TransformRef(header.header);
    animator->congratulationText = header.subtitle;

    // The time of the build under the header, with the record sticker on its corner.
    Transform& top = header.container->transform();
    // Offsets count from the centre of the header container, which reaches 190 down, so the pill
    // lies just outside it: it spans -192 to -272, 14 units below the subtitle, which ends at
    // -178. As a child it still moves and fades with the header.
    DropShadow(top, {0.5f, 0.5f}, {0.0f, -232.0f}, {340.0f, 80.0f}, 40, 0.16f, 6.0f);
    auto* timePill = Place("Time", top, {0.5f, 0.5f}, {0.0f, -232.0f}, {340.0f, 80.0f});
    Rounded(*timePill, 40, Hex(0xFFFFFF, 0.96f));
    // The caption is right-aligned and its box ends at 5; the value is left-aligned and its box
    // starts at 15. The gap of 10 units therefore stays put whatever the length of the translated
    // word or of the time.
    auto* timeCaption = Place("Caption", timePill->transform(), {0.5f, 0.5f}, {-70.0f, 0.0f}, {150.0f, 80.0f});
    Localize(*Label(timeCaption->transform(), "Time", 34, Palette::MutedInk, TextAnchor::MiddleRight), "ui_time");
    auto* timeValue = Place("Value", timePill->transform(), {0.5f, 0.5f}, {100.0f, 0.0f}, {170.0f, 80.0f});
    screen.timeLabel = Label(timeValue->transform(), "00:00", 44, Palette::Ink, TextAnchor::MiddleLeft);

    // Centred at 262 with a width of 236, the sticker starts at 144 and so overlaps the pill,
    // which ends at 170, by 26 units before the tilt. Shadow, base and face are children of
    // `record`, so switching that one object shows or hides the whole sticker.
    auto* record = Place("NewRecord", top, {0.5f, 0.5f}, {262.0f, -226.0f}, {236.0f, 68.0f});
    record->transform().SetLocalEulerAngles({0.0f, 0.0f, -8.0f});
    DropShadow(record->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {236.0f, 68.0f}, 34, 0.22f, 6.0f);
    Rounded(*Fill("Base", record->transform()), 34, Palette::OrangeDeep);
    auto* recordFace = RectTransform::Create("Face", &record->transform());
    recordFace->SetAnchors({0, 0}, {1, 1});
    recordFace->SetSizeDelta({0.0f, -8.0f});
    recordFace->SetAnchoredPosition({0.0f, 4.0f});
    Rounded(*recordFace, 32, Palette::Orange);
    Localize(ShadedLabel(recordFace->transform(), "New record!", 32, White, Hex(0xB05A00, 0.6f), 3.0f),
             "ui_new_record");
    view->newRecordLabelObject = &record->gameObject();

    // The reward card, low on the screen so that the finished model shows above it.
    const glm::vec2 cardSize(960.0f, 240.0f);
    auto* card = Place("RewardContainer", v, {0.5f, 0.0f}, {0.0f, 476.0f}, cardSize);
    DropShadow(card->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize, 56, 0.2f,
               12.0f);  // moves and shows with the card
    auto* cardFace = Fill("Card", card->transform());
    Rounded(*cardFace, 56, Hex(0xFFFFFF, 0.97f));
    Transform& c = card->transform();
    view->rewardContainer = &card->gameObject();
    animator->rewardContainer = card;

    // The reward: a shine behind the badges, one badge or two that merge into one.
    auto* item = Place("RewardItem", c, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 170.0f});
    animator->rewardItem = TransformRef(item->transform());
    Transform& it = item->transform();
    // Order matters among the children of the reward item: the glow and the sunburst come first
    // and lie behind the badges, and the merge effect comes last so that it covers them.
    auto* flash = Place("ItemBackground", it, {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 300.0f});
    auto* flashImage = Picture(*flash, ShapeSprites::Glow(256), Palette::GoldLight);
    // Replaces the tint given to Picture: the colour stays gold but the alpha is 0, so the glow is
    // invisible until its alpha is raised.
    flashImage->SetColor(glm::vec4(glm::vec3(Palette::GoldLight), 0.0f));
    animator->rewardItemBackground = flashImage;
    auto* star = Place("Star", it, {0.5f, 0.5f}, {0.0f, 0.0f}, {330.0f, 330.0f});
    Picture(*star, ShapeSprites::Sunburst(330, 14), glm::vec4(glm::vec3(Palette::Gold), 0.42f));
    animator->star = TransformRef(star->transform());

    auto* single = Place("SingleReward", it, {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 150.0f});
    // `rewardsAmount` collects the labels in build order: this one, then the left badge, then the
    // right. Reordering these Badge calls would change which entry belongs to which badge.
    Badge(single->transform(), "Badge", {440.0f, 150.0f}, view->rewardsAmount, 72);
    view->singleReward = &single->gameObject();

    auto* pair = Place("DoubleReward", it, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 150.0f});
    // With control and expansion off, the group only positions its children and keeps their sizes.
    // The row needs 330 + 18 + 76 + 18 + 330 = 772 of its 900 units, which leaves 64 on each side.
    // RewardMergeAnimation disables the group when a merge starts.
    auto* row = pair->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->spacing = 18.0f;
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    Badge(pair->transform(), "LeftBadge", {330.0f, 132.0f}, view->rewardsAmount, 62);
    auto* plus = RectTransform::Create("Plus", &pair->transform());
    plus->SetSizeDelta({76.0f, 76.0f});
    Picture(*plus, SpriteFactory::Circle(76), Palette::Green);
    Label(plus->transform(), "+", 60, White)->rectTransform().SetAnchoredPosition({0.0f, 3.0f});
    Badge(pair->transform(), "RightBadge", {330.0f, 132.0f}, view->rewardsAmount, 62);
    view->doubleReward = &pair->gameObject();
    merge->horizontalLayout = row;
    // Badge answers its label, not its root, so the roots are found by index: LeftBadge is child
    // 0, Plus is child 1, RightBadge is child 2. Adding or moving a child of the row means
    // changing these indices.
    merge->leftReward = TransformRef(pair->transform().GetChild(0));
    merge->rightReward = TransformRef(pair->transform().GetChild(2));
    merge->plusSign = &plus->gameObject();

    // An empty object without a picture: only its position counts, as the point both badges slide
    // to. It shares its centre with MergedReward, so the merged badge appears where the two met.
    auto* target = Place("MergeTarget", it, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    merge->target = TransformRef(target->transform());
    auto* merged = Place("MergedReward", it, {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 160.0f});
    auto* glow = Place("Glow", merged->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 330.0f});
    Picture(*glow, ShapeSprites::Glow(256), glm::vec4(glm::vec3(Palette::GoldLight), 0.95f));
    // The group covers the glow alone, so fading it out leaves the merged badge and its x2 tag
    // fully visible.
    merge->mergedRewardGlow = glow->gameObject().AddComponent<CanvasGroup>();
    // A throwaway list, because Badge needs one to append to. It keeps the merged label out of
    // `rewardsAmount`; the view reaches that label through a field of its own.
    std::vector<Ref<Text>> mergedLabels;
    view->mergedRewardAmount = Badge(merged->transform(), "Badge", {480.0f, 160.0f}, mergedLabels, 78);
    auto* x2 = Place("X2", merged->transform(), {1.0f, 1.0f}, {-30.0f, -6.0f}, {104.0f, 64.0f});
    x2->transform().SetLocalEulerAngles({0.0f, 0.0f, 8.0f});
    Rounded(*x2, 28, Palette::Violet);
    Label(x2->transform(), "x2", 40, White);
    merged->gameObject().SetActive(false);
    merge->mergedReward = &merged->gameObject();
    // At 760 by 360 the effect is larger than the merged badge of 480 by 160 and is drawn over it,
    // so the flash masks the moment the badge appears. FadeFlashIn switches it on.
    auto* effect = Place("MergeEffect", it, {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 360.0f});
    Picture(*effect, ShapeSprites::Glow(256), White);
    merge->mergeEffect = effect->gameObject().AddComponent<CanvasGroup>();
    effect->gameObject().SetActive(false);

    // The buttons: the x2 offer beside the way back; the row centres whichever shows.
    auto* buttons = RectTransform::Create("Buttons", &v);
    // Stretched along the bottom edge with the pivot on its lower side, the row spans 150 to 350
    // above the bottom. Both buttons together need 470 + 36 + 470 = 976 units. The group places
    // them, so the anchors and offsets passed to ChunkyButton do not decide their position.
    buttons->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    buttons->SetPivot({0.5f, 0.0f});
    buttons->SetSizeDelta({0.0f, 200.0f});
    buttons->SetAnchoredPosition({0.0f, 150.0f});
    auto* buttonRow = buttons->gameObject().AddComponent<HorizontalLayoutGroup>();
    buttonRow->spacing = 36.0f;
    buttonRow->childAlignment = TextAnchor::MiddleCenter;
    buttonRow->childControlWidth = buttonRow->childControlHeight = false;
    buttonRow->childForceExpandWidth = buttonRow->childForceExpandHeight = false;
    view->buttonContainer = &buttons->gameObject();

    // ChunkyButton writes the part that carries a button's contents here. The variable is reused
    // for all three buttons, so the contents of one must be added before the next call overwrites
    // it.
    RectTransform* face = nullptr;
    auto* adButton = ChunkyButton("AdvertisementButton", buttons->transform(), {0.5f, 0.5f}, {0, 0}, {470.0f, 172.0f},
                                  Palette::Violet, Palette::VioletDeep, &face);
    auto* playDisc = Place("Play", face->transform(), {0.0f, 0.5f}, {74.0f, 0.0f}, {84.0f, 84.0f});
    Picture(*playDisc, SpriteFactory::Circle(84), White);
    Picture(*Place("Sign", playDisc->transform(), {0.5f, 0.5f}, {4.0f, 0.0f}, {42.0f, 42.0f}),
            ShapeSprites::PlaySign(42), Palette::Violet);
    auto* adText = Place("Text", face->transform(), {0.5f, 0.5f}, {52.0f, 0.0f}, {330.0f, 150.0f});
    Localize(ShadedLabel(adText->transform(), "x2 reward", 50, White, Hex(0x4A2A9E, 0.55f), 4.0f), "ui_double_reward");
    // ConnectToGameController does not subscribe to this button or to the prompt's confirm button;
    // the view receives both.
    view->advertisementButton = adButton;
    animator->advertisementButton = TransformRef(adButton->transform());
    screen.advertisementButton = adButton;

    auto* lobby = ChunkyButton("LobbyButton", buttons->transform(), {0.5f, 0.5f}, {0, 0}, {470.0f, 172.0f},
                               Palette::Green, Palette::GreenDeep, &face);
    Localize(ShadedLabel(face->transform(), "Back to menu", 50, White, Hex(0x1F7A36, 0.55f), 4.0f), "ui_to_lobby");
    auto* idle = lobby->gameObject().AddComponent<Toolkit::IdleBounce>();
    // Added disabled so that the button does not bounce from the start; the animator holds the
    // reference through which it can be enabled.
    idle->SetEnabled(false);
    animator->lobbyButton = TransformRef(lobby->transform());
    animator->lobbyButtonAnimator = idle;
    screen.lobbyButton = lobby;

    // The player's rank above the reward card; its celebration covers the screen, under the prompt.
    Features::PlayerRank::PlayerRankViewLayout rankLayout;
    rankLayout.barAnchor = {0.5f, 0.0f};
    rankLayout.barOffset = {0.0f, 700.0f};
    // The parent is the root, so the rank does not show or hide with the view and needs a switch
    // of its own, which the animator receives. Built after the view and before the prompt, it
    // draws between the two.
    auto* rank = Features::PlayerRank::BuildPlayerRankView(root->transform(), rankLayout);
    rank->gameObject().SetActive(false);
    animator->playerRank = &rank->gameObject();
    screen.playerRank = rank;

    // The reward-confirm prompt: over everything, hidden until the game controller opens it.
    auto* prompt = Fill("NotEnoughCoins", root->transform());
    prompt->gameObject().SetActive(false);
    auto* dim = prompt->gameObject().AddComponent<Image>();
    dim->SetColor(Hex(0x141B3A, 0.62f));  // also catches presses meant for the screen below
    const glm::vec2 promptSize(900.0f, 640.0f);
    DropShadow(prompt->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, promptSize, 56, 0.3f, 14.0f);
    auto* promptCard = Place("Card", prompt->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, promptSize);
    Rounded(*promptCard, 56, White);
    Transform& pc = promptCard->transform();
    Coin(pc, {0.5f, 1.0f}, {0.0f, -20.0f}, 150.0f);
    Localize(*Label(Place("Title", pc, {0.5f, 1.0f}, {0.0f, -160.0f}, {800.0f, 80.0f})->transform(), "Almost there!",
                    60, Palette::Ink),
             "ui_not_enough_title");
    auto* body =
        Label(Place("Text", pc, {0.5f, 1.0f}, {0.0f, -262.0f}, {760.0f, 120.0f})->transform(),
              "Double your reward to unlock the next model", 38, Palette::MutedInk, TextAnchor::MiddleCenter, false);
    // Without wrapping, a long translation could run past the 760 units of the box on a single
    // line.
    body->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    Localize(*body, "ui_not_enough_text");
    auto* confirm = ChunkyButton("ConfirmButton", pc, {0.5f, 0.0f}, {0.0f, 200.0f}, {600.0f, 160.0f}, Palette::Violet,
                                 Palette::VioletDeep, &face);
    auto* confirmDisc = Place("Play", face->transform(), {0.0f, 0.5f}, {80.0f, 0.0f}, {86.0f, 86.0f});
    Picture(*confirmDisc, SpriteFactory::Circle(86), White);
    Picture(*Place("Sign", confirmDisc->transform(), {0.5f, 0.5f}, {4.0f, 0.0f}, {42.0f, 42.0f}),
            ShapeSprites::PlaySign(42), Palette::Violet);
    Localize(ShadedLabel(Place("Text", face->transform(), {0.5f, 0.5f}, {40.0f, 0.0f}, {420.0f, 140.0f})->transform(),
                         "x2 reward", 52, White, Hex(0x4A2A9E, 0.55f), 4.0f),
             "ui_double_reward");
    auto* noThanksRect = Place("NoThanks", pc, {0.5f, 0.0f}, {0.0f, 64.0f}, {400.0f, 70.0f});
    // A graphic with zero alpha gives this text-only button a press area of 400 by 70, so a press
    // beside the letters counts too.
    auto* noThanksHit = noThanksRect->gameObject().AddComponent<Image>();
    noThanksHit->SetColor(glm::vec4(0.0f));
    Localize(*Label(noThanksRect->transform(), "No, thanks", 38, Palette::MutedInk), "ui_no_thanks");
    auto* noThanks = noThanksRect->gameObject().AddComponent<Button>();
    noThanks->SetTargetGraphic(noThanksHit);
    view->advertisementConfirmButton = confirm;
    screen.notEnoughCoinsPrompt = &prompt->gameObject();
    screen.promptConfirmButton = confirm;
    screen.promptContinueButton = noThanks;

    // A watched video settles the prompt too: it offered exactly that.
    Ref<GameObject> promptRef(&prompt->gameObject());
    view->OnAdvertisementViewed.Subscribe([promptRef] {
        if (promptRef) promptRef->SetActive(false);
    });
    return screen;
}

void ConnectToGameController(const CompletionScreen& screen) {
    using Controller::GameController;
    // The lambdas capture nothing and look the controller up at each press, so this function may
    // run before a game controller exists and `screen` need not outlive the call. Without a
    // controller this press logs a warning, while the one on the prompt does nothing.
    auto leave = [] {
        if (auto* game = GameController::Instance())
            game->EndGameCompleteClick();
        else
            Log::Warning("[CompletionScreen] There is no game controller to leave through");
    };
    auto confirmLeave = [] {
        if (auto* game = GameController::Instance()) game->EndGameCompleteConfirmClick();
    };
    // Missing buttons are skipped. Call this once per screen, since each call subscribes the
    // handlers again.
    if (screen.lobbyButton) screen.lobbyButton->onClick.Subscribe(leave);
    if (screen.promptContinueButton) screen.promptContinueButton->onClick.Subscribe(confirmLeave);
}

}  // namespace Kestrum::ApplicationState::GameState::Complete
