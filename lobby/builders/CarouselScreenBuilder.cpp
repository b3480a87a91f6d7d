/*
 * Builds the carousel variant of the lobby screen in code. BuildLobbyScreenVariantA hands its
 * colours and the Carousel function to the shared screen builder; Carousel adds the selection view
 * to the given area, lays out the model card and stores each widget that changes later in a field
 * of that view. ActionButton does the same for the big button, with one hidden face per state.
 * Texts such as "0" and "1/1" are only starting values, and widgets that share a place depend on
 * the view to show the right one.
 */
#include "lobby/builders/CarouselScreenBuilder.h"

#include "application/localization/LocalizeText.h"
#include "application/toolkit/IdleBounce.h"
#include "application/toolkit/PointingFinger.h"
#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tutorial/TutorialFingerView.h"
#include "lobby/builders/LobbyBuilderKit.h"
#include "lobby/builders/LobbyIcons.h"
#include "lobby/builders/LobbyScreenBuilder.h"
#include "lobby/selection/LobbyModelActionButtonView.h"
#include "lobby/selection/ModelSelectionViewVariantA.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Selection::LobbyModelActionButtonView;
using Toolkit::ShapeSprites;
using ButtonState = LobbyModelActionButtonView::State;

namespace {

/// A rounded pill with a caption on the left and a value on the right; answers the value label.
Text* InfoPill(Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               const char* captionKey, const char* caption, RectTransform** pillOut = nullptr) {
    // The corner radius is half the height, which makes the ends round: a height of 70 gives 35.
    auto* pill = Place(name, parent, anchor, offset, size);
    Rounded(*pill, static_cast<int>(size.y * 0.5f), Palette::Track);
    // Caption and value are placed from opposite edges in shares of half the width. For a width of
    // 340, half is 170: the caption box is 170 wide at 93.5 from the left, the value box 136 wide
    // at 76.5 from the right.
    const float half = size.x * 0.5f;
    Localize(
        *Label(Place("Caption", pill->transform(), {0.0f, 0.5f}, {half * 0.55f, 0.0f}, {half, size.y})->transform(),
               caption, 34, Palette::MutedInk),
        captionKey);
    Text* value = Label(
        Place("Value", pill->transform(), {1.0f, 0.5f}, {-half * 0.45f, 0.0f}, {half * 0.8f, size.y})->transform(), "0",
        40, Palette::Ink);
    // Callers that show or hide the whole pill ask for it here; switching only the value label
    // would leave the pill and its caption behind.
    if (pillOut) *pillOut = pill;
    return value;
}

/// A padlock: the locked model's mark.
RectTransform* Padlock(Transform& parent, glm::vec2 anchor, glm::vec2 offset, float size) {
    // Every part is a share of the size, so the lock scales as a whole. At 110 the ring is 66 wide
    // and raised by 22, while the body is 88 by 61.6 and lowered by 17.6, overlapping the ring's
    // lower part so that it reads as an arch.
    auto* lock = Place("Lock", parent, anchor, offset, {size, size});
    auto* shackle = Place("Shackle", lock->transform(), {0.5f, 0.5f}, {0.0f, size * 0.2f}, {size * 0.6f, size * 0.6f});
    Picture(*shackle, ShapeSprites::Ring(128, 18.0f), Palette::GoldDeep);
    auto* body = Place("Body", lock->transform(), {0.5f, 0.5f}, {0.0f, -size * 0.16f}, {size * 0.8f, size * 0.56f});
    Rounded(*body, static_cast<int>(size * 0.12f), Palette::Gold);
    auto* hole = Place("Keyhole", body->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.14f, size * 0.22f});
    Rounded(*hole, static_cast<int>(size * 0.06f), Palette::GoldDeep);
    return lock;
}

/// One of the buttons beside the card that step through the models.
Button* StepButton(Transform& area, const char* name, glm::vec2 offset, bool next) {
    RectTransform* face = nullptr;
    auto* button =
        ChunkyButton(name, area, {0.5f, 0.5f}, offset, {110.0f, 160.0f}, glm::vec4(1.0f), Hex(0xB8C4DD), &face);
    // The sign sits 4 units off centre towards the side it points to, since a triangle's weight
    // lies nearer its flat side.
    auto* sign = Place("Sign", face->transform(), {0.5f, 0.5f}, {next ? 4.0f : -4.0f, 0.0f}, {64.0f, 64.0f});
    Picture(*sign, ShapeSprites::PlaySign(64), Palette::Ink);
    // There is one sprite for both directions; the previous button turns it by half a circle.
    if (!next) sign->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    ClickSound(*button);
    return button;
}

/// A state's face on the action button: its own child of the face, hidden until its state.
RectTransform* StateFace(RectTransform& face, LobbyModelActionButtonView& view, ButtonState state, const char* key,
                         const char* text, glm::vec2 labelOffset = {0.0f, 0.0f}, glm::vec2 labelSize = {520.0f, 150.0f},
                         int fontSize = 72) {
    // Each call also adds an entry to the view's states, which pairs the state with its root and
    // front label. The order of calls is therefore the order of that list.
    auto* root = Fill(ToString(state), face.transform());
    auto* labelBox = Place("Label", root->transform(), {0.5f, 0.5f}, labelOffset, labelSize);
    ShadedText label = ShadedLabel(labelBox->transform(), text, fontSize, glm::vec4(1.0f), Hex(0x1F3A2A, 0.45f), 5.0f);
    // The shade and the front text must shrink together, or the shadow would no longer match the
    // letters.
    for (Text* t : {label.shade, label.front}) FitToBox(*t, 0.5f);
    // A null key leaves the text untranslated, as the buy face needs, whose content is a number.
    if (key) Localize(label, key);
    view.states.push_back({state, &root->gameObject(), label.front});
    root->gameObject().SetActive(false);
    return root;
}

// Creates the button and its view first, because every StateFace call writes into that view; the
// selection view receives the finished result at the end.
void ActionButton(Transform& area, Selection::ModelSelectionViewVariantA& selection) {
    RectTransform* face = nullptr;
    auto* button = ChunkyButton("ActionButton", area, {0.5f, 0.5f}, {0.0f, -540.0f}, {640.0f, 190.0f}, Palette::Green,
                                Palette::GreenDeep, &face);
    button->gameObject().AddComponent<Toolkit::IdleBounce>();
    ClickSound(*button, Infrastructure::Sound::SoundType::ButtonClickType2);
    auto* view = button->gameObject().AddComponent<LobbyModelActionButtonView>();
    view->button = button;
    // Takes the image of the face, not of the button's root.
    view->buyButtonImage = face->gameObject().GetComponent<Image>();

    StateFace(*face, *view, ButtonState::Start, "ui_start", "Start");
    StateFace(*face, *view, ButtonState::Continue, "ui_continue", "Continue");
    RectTransform* rebuild = StateFace(*face, *view, ButtonState::Rebuild, "ui_rebuild", "Rebuild");
    auto* withAd = Place("WithAd", rebuild->transform(), {1.0f, 0.5f}, {-70.0f, 0.0f}, {80.0f, 80.0f});
    Picture(*withAd, ShapeSprites::PlaySign(96), glm::vec4(1.0f));
    // The rebuild face has two containers at the same place, one with the video sign and one
    // empty, so the view can switch between objects without a special case for the missing sign.
    view->rebuildWithAdContainer = &withAd->gameObject();
    view->rebuildWithoutAdContainer =
        &Place("WithoutAd", rebuild->transform(), {1.0f, 0.5f}, {-70.0f, 0.0f}, {80.0f, 80.0f})->gameObject();

    // The label that StateFace makes stays blank here, because the price needs its own box to the
    // right of the icon.
    RectTransform* buy = StateFace(*face, *view, ButtonState::Buy, nullptr, "", {0.0f, 0.0f});
    auto* coin = Place("CoinIcon", buy->transform(), {0.5f, 0.5f}, {-140.0f, 0.0f}, {100.0f, 100.0f});
    Coin(coin->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, 100.0f);
    auto* gem = GemIcon(buy->transform(), {0.5f, 0.5f}, {-140.0f, 0.0f}, 100.0f);
    // Both icons sit at the same spot, so only one may show at a time. Each cost type is paired
    // with its icon and a colour: green for coins, violet for gems.
    view->CostTypeSprites = {{Infrastructure::Items::CostType::Coin, &coin->gameObject(), Palette::Green},
                             {Infrastructure::Items::CostType::Gem, &gem->gameObject(), Palette::Violet}};
    view->priceLabel =
        Label(Place("Price", buy->transform(), {0.5f, 0.5f}, {90.0f, 0.0f}, {300.0f, 150.0f})->transform(), "0", 76,
              glm::vec4(1.0f), TextAnchor::MiddleLeft);
    // Replaces the blank label in the entry just added for the buy state. It must run before the
    // next StateFace call, since the last entry would then belong to another state.
    view->states.back().label = view->priceLabel;

    // The label is moved 50 to the right and set at 44 instead of 72, which leaves room for the
    // video sign on the left.
    RectTransform* ads = StateFace(*face, *view, ButtonState::AdsBuy, "ui_unlock_for_ad", "Unlock with a video",
                                   {50.0f, 0.0f}, {500.0f, 150.0f}, 44);
    auto* play = Place("VideoIcon", ads->transform(), {0.0f, 0.5f}, {80.0f, 0.0f}, {90.0f, 90.0f});
    Picture(*play, ShapeSprites::PlaySign(96), glm::vec4(1.0f));

    // What the rebuild pays, under the button.
    auto* info = Place("RebuildInformation", area, {0.5f, 0.5f}, {0.0f, -695.0f}, {480.0f, 70.0f});
    Rounded(*info, 35, Hex(0xFFFFFF, 0.85f));
    Localize(*Label(Place("Caption", info->transform(), {0.5f, 0.5f}, {-60.0f, 0.0f}, {300.0f, 70.0f})->transform(),
                    "Reward", 34, Palette::MutedInk),
             "ui_reward");
    Coin(info->transform(), {0.5f, 0.5f}, {110.0f, 0.0f}, 54.0f);
    view->rebuildRewardLabel =
        Label(Place("Reward", info->transform(), {0.5f, 0.5f}, {190.0f, 0.0f}, {110.0f, 70.0f})->transform(), "0", 40,
              Palette::Ink, TextAnchor::MiddleLeft);
    // The whole strip is handed over, so caption, coin and amount appear and vanish together.
    view->rebuildInformation = &info->gameObject();

    // Offers the price instead of the video, a moment after the video button shows.
    auto* noThanks = Place("NoThanks", area, {0.5f, 0.5f}, {0.0f, -695.0f}, {420.0f, 80.0f});
    // A nearly clear image makes the whole 420 by 80 box the button's target, while only the text
    // is noticed.
    auto* hit = noThanks->gameObject().AddComponent<Image>();
    hit->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.01f));
    auto* noThanksButton = noThanks->gameObject().AddComponent<Button>();
    noThanksButton->SetTargetGraphic(hit);
    view->noThanksText = Label(noThanks->transform(), "No thanks", 44, Palette::MutedInk);
    Localize(*view->noThanksText, "ui_noThx");
    ClickSound(*noThanksButton);
    // Despite its name this field holds the button; the text is in noThanksText.
    view->noThanksLabel = noThanksButton;
    // Starts hidden because it lies on the same strip, at -695, as the rebuild reward.
    noThanks->gameObject().SetActive(false);

    selection.actionButton = view;
}

// The signature has to fit what BuildLobbyScreen takes as its callback, so the view is returned as
// its base type.
Selection::BaseModelSelectionView* Carousel(Transform& area, const ScreenLook& look) {
    auto* view = area.gameObject().AddComponent<Selection::ModelSelectionViewVariantA>();

    auto* name = Place("ModelName", area, {0.5f, 1.0f}, {0.0f, -400.0f}, {900.0f, 100.0f});
    Text* nameText = Label(name->transform(), "", 70, Palette::Ink);
    // Shrinks a long model name to fit its box.
    FitToBox(*nameText, 0.5f);
    // The view gets the localizing component rather than the bare text.
    view->modelNameLabel = nameText->gameObject().AddComponent<Infrastructure::Localization::LocalizeText>();

    const glm::vec2 cardSize(860.0f, 900.0f);
    // The shadow, the step buttons and the first tutorial finger use this position too, so they
    // move along with the card. The action button has its own fixed offset: the card ends at 50 -
    // 450 = -400 and the button begins at -540 + 95 = -445, a gap of 45 to keep when either is
    // resized.
    const glm::vec2 cardAt(0.0f, 50.0f);
    DropShadow(area, {0.5f, 0.5f}, cardAt, cardSize, 64, 0.18f, 14.0f);
    auto* card = Place("ModelCard", area, {0.5f, 0.5f}, cardAt, cardSize);
    Rounded(*card, 64, look.card);
    Transform& c = card->transform();
    auto* glow = Place("Glow", c, {0.5f, 1.0f}, {0.0f, -390.0f}, {740.0f, 740.0f});
    Picture(*glow, ShapeSprites::Glow(256), look.glow);

    // Has the same place and size as the glow, which thus surrounds the model evenly.
    auto* preview = Place("ModelPreview", c, {0.5f, 1.0f}, {0.0f, -390.0f}, {740.0f, 740.0f});
    auto* picture = preview->gameObject().AddComponent<RawImage>();
    picture->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));  // clear until the preview's first picture
    // Lets the picture receive touches, even while it is still clear.
    picture->SetRaycastTarget(true);
    view->previewImage = picture;

    auto* count = Place("ModelsCount", c, {0.0f, 1.0f}, {110.0f, -60.0f}, {170.0f, 70.0f});
    Rounded(*count, 35, Palette::Track);
    view->modelsCountLabel = Label(count->transform(), "1/1", 38, Palette::Ink);

    RectTransform* record = nullptr;
    view->recordTimeLabel =
        InfoPill(c, "Record", {1.0f, 1.0f}, {-190.0f, -60.0f}, {340.0f, 70.0f}, "ui_record", "Best time", &record);
    view->recordObject = &record->gameObject();
    // Sits below the record pill in the same corner, so the two can show together.
    view->lockObject = &Padlock(c, {1.0f, 1.0f}, {-80.0f, -170.0f}, 110.0f)->gameObject();

    RectTransform* pieces = nullptr;
    view->piecesCountLabel =
        InfoPill(c, "BricksCount", {0.5f, 0.0f}, {0.0f, 90.0f}, {440.0f, 84.0f}, "ui_pieces", "Pieces", &pieces);
    view->bricksCountObject = &pieces->gameObject();

    // Lies at the same place as the pieces pill, 90 above the card's lower edge. Both are handed
    // to the view as objects so that it can swap them.
    auto* progress = Place("BuildingProgress", c, {0.5f, 0.0f}, {0.0f, 90.0f}, {700.0f, 84.0f});
    Rounded(*progress, 42, Palette::Track);
    Transform& p = progress->transform();
    Localize(*Label(Place("Caption", p, {0.0f, 0.5f}, {110.0f, 0.0f}, {190.0f, 84.0f})->transform(), "Progress", 34,
                    Palette::MutedInk),
             "ui_progress");
    auto* track = Place("Track", p, {0.5f, 0.5f}, {20.0f, 0.0f}, {280.0f, 30.0f});
    Rounded(*track, 15, glm::vec4(1.0f));
    auto* fill = Fill("Fill", track->transform());
    Image* fillImage = Rounded(*fill, 15, Palette::Green);
    // The bar grows by its fill amount and not by its width, which keeps the layout fixed: an
    // amount of 0.25 shows 70 of the 280 units.
    fillImage->SetType(Image::Type::Filled);
    fillImage->SetFillMethod(Image::FillMethod::Horizontal);
    fillImage->SetFillAmount(0.0f);
    view->progressSlider = fillImage;
    view->progressText =
        Label(Place("Value", p, {1.0f, 0.5f}, {-100.0f, 0.0f}, {170.0f, 84.0f})->transform(), "0/0", 40, Palette::Ink);
    view->buildingProgressObject = &progress->gameObject();

    // The card's half width is 430, so at 445 from the middle the 110-wide buttons straddle its
    // edges. Both stand at a height of 50 + 60 = 110.
    view->previousButton = StepButton(area, "PreviousButton", {-445.0f, cardAt.y + 60.0f}, false);
    view->nextButton = StepButton(area, "NextButton", {445.0f, cardAt.y + 60.0f}, true);

    ActionButton(area, *view);

    // The second part of the tutorial points at the turning model and at the button.
    auto* tutorial = area.gameObject().AddComponent<Features::Tutorial::TutorialPartTwo>();
    // Makes a small anchor object with the finger picture under it and hides it. Hiding comes
    // last, once the finger's components are in place.
    auto finger = [&](const char* fingerName, glm::vec2 offset) {
        auto* root = Place(fingerName, area, {0.5f, 0.5f}, offset, {10.0f, 10.0f});
        Toolkit::PointingFinger(root->transform());
        root->gameObject().AddComponent<Features::Tutorial::TutorialFingerView>();
        root->gameObject().SetActive(false);
        return &root->gameObject();
    };
    tutorial->firstFinger = finger("PreviewFinger", {60.0f, cardAt.y - 20.0f});
    // Falls inside the action button, which spans 320 to either side and from -635 to -445, so it
    // has to follow if that button moves.
    tutorial->secondFinger = finger("ButtonFinger", {200.0f, -580.0f});
    view->tutorialPartTwo = tutorial;
    return view;
}

}  // namespace

// The colours fill ScreenLook by position, so reordering its fields would swap them without an
// error. Carousel takes the card and glow colours from it.
GameObject* BuildLobbyScreenVariantA(Transform* parent) {
    return BuildLobbyScreen(parent, "LobbyScreenVariantA",
                            {Hex(0x7FC8FF), Hex(0xE4F4FF), glm::vec4(1.0f), Hex(0xFFF3B0, 0.9f)}, Carousel);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
