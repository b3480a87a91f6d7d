/*
 * Builds the shelves layout in two independent pieces. BuildShelvesSelection puts the fixed parts
 * into the given area: the total progress, an empty clipped container, the arrows and the action
 * buttons. BuildShelf makes a single shelf of three rows with three slots each, sized to fit that
 * container. The code here only creates objects and stores pointers to them in the public fields
 * of the view, shelf, slot and button components, which are left to drive them. Several parts
 * share one place on purpose, so showing them together makes them overlap.
 */
#include "lobby/builders/ShelvesSelectionBuilder.h"

#include "application/localization/LocalizeText.h"
#include "application/toolkit/IdleBounce.h"
#include "application/toolkit/PointingFinger.h"
#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/tutorial/TutorialFingerView.h"
#include "lobby/builders/LobbyBuilderKit.h"
#include "lobby/builders/LobbyIcons.h"
#include "lobby/selection/ModelSelectionViewVariantB.h"
#include "lobby/shelves/ShelfBehaviour.h"
#include "lobby/shelves/ShelfSlotView.h"
#include "lobby/shelves/SlotImageEffect.h"
#include "lobby/shelves/SlotSparkles.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Selection::ModeActionButtonState;
using Selection::ModelActionButton;

namespace {

// Size of a shelf and of the container that clips it; the two must stay equal for a shelf to fit
// exactly.
constexpr glm::vec2 ShelfSize(1080.0f, 1060.0f);
// Distance between rows. Slots are 300 high, so 50 remains between them for the plank, and three
// rows span 2 * 350 + 300 = 1000 of the shelf's 1060.
constexpr float RowStep = 350.0f;
// Distance between columns. Slots are 280 wide, which leaves a gap of 20, and three columns span 2
// * 300 + 280 = 880 of the shelf's 1080.
constexpr float ColumnStep = 300.0f;
const glm::vec4 Wood = Hex(0xC98B55);
const glm::vec4 WoodDeep = Hex(0x9C6537);

// Creates `count` stars, all at the centre of `parent`, and lists them in a SlotSparkles component
// that has the task of spreading them. `size` is both the side of the star's rect and, cut to a
// whole number, the size asked of its sprite.
Shelves::SlotSparkles* Sparkles(Transform& parent, const char* name, Shelves::SlotSparkles::Mode mode, int count,
                                float size, const glm::vec4& colour) {
    auto* root = Place(name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    auto* sparkles = root->gameObject().AddComponent<Shelves::SlotSparkles>();
    sparkles->mode = mode;
    // Only a burst gets its own duration and radius; a ring keeps the component's defaults.
    if (mode == Shelves::SlotSparkles::Mode::Burst) {
        sparkles->duration = 0.9f;
        sparkles->radius = 170.0f;
    }
    for (int i = 0; i < count; ++i) {
        auto* star = Place("Sparkle", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size));
        sparkles->sparkles.emplace_back(Picture(*star, Toolkit::ShapeSprites::Star(static_cast<int>(size)), colour));
    }
    // Starts switched off, so nothing sparkles until the object is activated.
    root->gameObject().SetActive(false);
    return sparkles;
}

/// A slot of 290 x 300: the rarity frame, the model's pictures, stars, price, progress and marks.
Shelves::ShelfSlotView* Slot(Transform& shelf, glm::vec2 offset) {
    auto* root = Place("Slot", shelf, {0.5f, 0.5f}, offset, {280.0f, 300.0f});
    auto* slot = root->gameObject().AddComponent<Shelves::ShelfSlotView>();
    Transform& s = root->transform();
    slot->button = root->gameObject().AddComponent<Button>();
    ClickSound(*slot->button);

    // Holds the frame, pictures, stars, sparkles and completion mark, so they can be hidden as
    // one. Progress, price and the coming-soon cover hang on the slot's root instead and have to
    // be switched separately.
    auto* container = Place("ModelContainer", s, {0.5f, 0.5f}, {0.0f, 10.0f}, {270.0f, 270.0f});
    slot->modelContainer = &container->gameObject();
    Transform& c = container->transform();
    auto* frame = Place("Rarity", c, {0.5f, 0.5f}, {0.0f, 0.0f}, {262.0f, 262.0f});
    // The frame takes the slot's presses. One corner radius for the frame, the card and the pills
    // lets the UI draw them in one batch.
    slot->rarityImage = Rounded(*frame, 40, Hex(0xB8C2D6));
    slot->rarityImage->SetRaycastTarget(true);
    auto* card = Place("Card", frame->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {246.0f, 246.0f});
    Rounded(*card, 40, Hex(0xFFFDF6));

    // The glow starts with zero alpha and is handed to the image effect below. At 320 it is larger
    // than the slot itself, so its rim reaches past the frame.
    auto* glow = Place("Glow", c, {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 320.0f});
    Image* glowImage = Picture(*glow, Toolkit::ShapeSprites::Glow(256), Hex(0xFFF3B0, 0.0f));
    auto* background = Place("ModelBackground", c, {0.5f, 0.5f}, {0.0f, 6.0f}, {214.0f, 214.0f});
    // The pictures have no sprite yet; the slot's fields below give access to them. This one is a
    // faint copy, 28 percent opaque, at the same place and size as the model's picture, so it
    // shows through wherever that one is not filled.
    slot->modelBackgroundImage = Picture(*background, nullptr, glm::vec4(1.0f, 1.0f, 1.0f, 0.28f));
    slot->modelBackgroundImage->SetPreserveAspect(true);
    auto* model = Place("Model", c, {0.5f, 0.5f}, {0.0f, 6.0f}, {214.0f, 214.0f});
    Image* modelImage = Picture(*model, nullptr, glm::vec4(1.0f));
    // Filled from the bottom up: at a fill of 0.4 the lower 40 percent shows the full picture and
    // the rest only the faint one behind it.
    modelImage->SetType(Image::Type::Filled);
    modelImage->SetFillMethod(Image::FillMethod::Vertical);
    modelImage->SetFillOrigin(static_cast<int>(Image::OriginVertical::Bottom));
    modelImage->SetPreserveAspect(true);
    slot->modelImage = modelImage;
    // A child stretched over the model's picture, so it follows that picture's place and size. It
    // is invisible at first and is filled vertically too.
    auto* grey = Fill("Greyscale", model->transform());
    Image* greyImage = Picture(*grey, nullptr, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    greyImage->SetType(Image::Type::Filled);
    greyImage->SetFillMethod(Image::FillMethod::Vertical);
    greyImage->SetPreserveAspect(true);
    auto* effect = model->gameObject().AddComponent<Shelves::SlotImageEffect>();
    effect->greyscaleImage = greyImage;
    effect->glowImage = glowImage;
    slot->imageEffect = effect;

    // Two separate sets: six small stars in a ring for the selection and twelve larger ones in a
    // burst for unlocking.
    slot->selectedParticles =
        Sparkles(c, "SelectedParticles", Shelves::SlotSparkles::Mode::Ring, 6, 34.0f, Hex(0xFFD54F));
    slot->unlockParticles =
        Sparkles(c, "UnlockParticles", Shelves::SlotSparkles::Mode::Burst, 12, 44.0f, Hex(0xFFE680));

    // Stars of the rarity along the top edge.
    auto* stars = Place("Stars", c, {0.5f, 1.0f}, {0.0f, -26.0f}, {220.0f, 40.0f});
    slot->starContainer = &stars->gameObject();
    // All five stars are built, at x = -80, -40, 0, 40 and 80, and listed from left to right so
    // that a rarity can switch on as many as it needs.
    for (int i = 0; i < 5; ++i) {
        auto* star = Place("Star", stars->transform(), {0.5f, 0.5f}, {(static_cast<float>(i) - 2.0f) * 40.0f, 0.0f},
                           {38.0f, 38.0f});
        Picture(*star, Toolkit::ShapeSprites::Star(64), Palette::Gold);
        slot->starsArray.emplace_back(&star->gameObject());
    }

    // The disc and the white star on it form one object, so a single switch shows or hides the
    // completion mark.
    auto* complete = Place("Complete", c, {1.0f, 1.0f}, {-30.0f, -30.0f}, {76.0f, 76.0f});
    Picture(*complete, SpriteFactory::Circle(76), Palette::Green);
    auto* tick = Place("Star", complete->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {46.0f, 46.0f});
    Picture(*tick, Toolkit::ShapeSprites::Star(64), glm::vec4(1.0f));
    slot->completeImage = &complete->gameObject();

    // The progress pill and the price pill below sit at the same spot on the slot's lower edge;
    // only one should be active at a time.
    auto* progressPill = Place("Progress", s, {0.5f, 0.0f}, {0.0f, 26.0f}, {150.0f, 58.0f});
    Rounded(*progressPill, 40, Hex(0x2D3250, 0.85f));
    slot->progressText = Label(progressPill->transform(), "0%", 38, glm::vec4(1.0f));
    slot->progressContainer = &progressPill->gameObject();
    auto* price = Place("Price", s, {0.5f, 0.0f}, {0.0f, 26.0f}, {190.0f, 62.0f});
    Rounded(*price, 40, Hex(0x2D3250, 0.9f));
    slot->priceContainer = &price->gameObject();
    Coin(price->transform(), {0.0f, 0.5f}, {32.0f, 0.0f}, 46.0f);
    // The coin is fetched as the price's last child, so this line has to follow the Coin call
    // directly. The coin becomes icon 0 and the gem icon 1, both at the same place, so the order
    // of these two lines matters to whoever picks an icon by index.
    slot->priceIcons.emplace_back(&price->transform().GetChild(price->transform().childCount() - 1)->gameObject());
    slot->priceIcons.emplace_back(&GemIcon(price->transform(), {0.0f, 0.5f}, {32.0f, 0.0f}, 50.0f)->gameObject());
    slot->priceText =
        Label(Place("Amount", price->transform(), {0.5f, 0.5f}, {22.0f, 0.0f}, {130.0f, 62.0f})->transform(), "0", 38,
              glm::vec4(1.0f));

    // A whitish cover of the frame's size, placed over it with the same offset of 10 that the
    // model container has. It comes last so that it lies above the slot's other parts.
    auto* soon = Place("ComingSoon", s, {0.5f, 0.5f}, {0.0f, 10.0f}, {262.0f, 262.0f});
    Rounded(*soon, 40, Hex(0xFFFFFF, 0.45f));
    Label(Place("Mark", soon->transform(), {0.5f, 0.5f}, {0.0f, 30.0f}, {200.0f, 130.0f})->transform(), "?", 120,
          Palette::MutedInk);
    Localize(*Label(Place("Text", soon->transform(), {0.5f, 0.0f}, {0.0f, 60.0f}, {240.0f, 70.0f})->transform(),
                    "Coming soon", 34, Palette::MutedInk),
             "ui_coming_soon");
    slot->comingSoon = &soon->gameObject();
    return slot;
}

/// A chunky action button of `state` under the shelves, its label from `key`.
ModelActionButton* ActionButton(Transform& parent, ModeActionButtonState state, const char* key, const glm::vec4& face,
                                const glm::vec4& base, RectTransform** faceOut = nullptr, float labelShift = 0.0f,
                                float labelWidth = 560.0f) {
    RectTransform* content = nullptr;
    // Every action button is made at the same centre and with the same size, so they lie on top of
    // each other and only the one for the current state should be active. The state's name goes
    // into the object's name, which tells them apart in the scene.
    auto* button = ChunkyButton(std::string("Action") + Selection::ToString(state), parent, {0.5f, 0.5f}, {0.0f, 0.0f},
                                {640.0f, 190.0f}, face, base, &content);
    ClickSound(*button, Infrastructure::Sound::SoundType::ButtonClickType2);
    button->gameObject().AddComponent<Toolkit::IdleBounce>();
    auto* action = button->gameObject().AddComponent<ModelActionButton>();
    action->State = state;
    action->button = button;
    // The shift and the width let a caller make room on the face for a price or a sign beside the
    // text.
    auto* text = Place("Label", content->transform(), {0.5f, 0.5f}, {labelShift, 0.0f}, {labelWidth, 110.0f});
    // The label is created with the key itself as its text, unlike other labels here, which start
    // with an English phrase.
    Localize(ShadedLabel(text->transform(), key, 66, glm::vec4(1.0f), Hex(0x000000, 0.25f), 5.0f), key);
    // Callers that add more to the face get it here; the others leave `faceOut` null.
    if (faceOut) *faceOut = content;
    return action;
}

// Creates every button the behaviour can show and stores them in its fields. The objects are
// parented to `area`, not to the behaviour's own object, so switching that object off does not
// hide them.
void Buttons(Selection::SelectedModelButtonsBehaviour& behaviour, Transform& area) {
    auto* root = Place("ActionButtons", area, {0.5f, 0.5f}, {0.0f, -560.0f}, {640.0f, 190.0f});
    Transform& r = root->transform();
    auto add = [&](ModelActionButton* button) { behaviour.actionButtons.emplace_back(button); };
    add(ActionButton(r, ModeActionButtonState::Play, "ui_start", Palette::Green, Palette::GreenDeep));
    add(ActionButton(r, ModeActionButtonState::Continue, "ui_continue", Palette::Green, Palette::GreenDeep));

    // Reused for each button with extra content: an ActionButton call given `&face` overwrites it,
    // so a button's additions must be finished before the next such call.
    RectTransform* face = nullptr;
    ModelActionButton* rebuild =
        ActionButton(r, ModeActionButtonState::Rebuild, "ui_rebuild", Palette::Orange, Palette::OrangeDeep, &face);
    // The label is the last child that ActionButton put on the face, so it must be fetched before
    // the reward is added. It moves up by 22 to leave room for the reward line beneath it.
    Engine::Transform& label = *face->transform().GetChild(face->transform().childCount() - 1);
    RectTransform::Of(label.gameObject()).SetAnchoredPosition({0.0f, 22.0f});
    auto* reward = Place("Reward", face->transform(), {0.5f, 0.0f}, {0.0f, 40.0f}, {300.0f, 50.0f});
    Coin(reward->transform(), {0.0f, 0.5f}, {60.0f, 0.0f}, 44.0f);
    behaviour.rebuildRewardText =
        Label(Place("Amount", reward->transform(), {0.5f, 0.5f}, {30.0f, 0.0f}, {160.0f, 50.0f})->transform(), "0", 40,
              glm::vec4(1.0f));
    // The reward line and this play sign are handed over as the two alternatives, rebuilding
    // without an ad and with one. Each can be switched without touching the label.
    auto* withAd = Place("WithAd", face->transform(), {1.0f, 0.5f}, {-60.0f, 0.0f}, {70.0f, 70.0f});
    Picture(*withAd, Toolkit::ShapeSprites::PlaySign(64), glm::vec4(1.0f));
    behaviour.rebuildWithAdContainer = &withAd->gameObject();
    behaviour.rebuildWithoutAdContainer = &reward->gameObject();
    add(rebuild);

    // The label is shifted 90 to the left because the price takes the right side of the face.
    ModelActionButton* buy =
        ActionButton(r, ModeActionButtonState::Buy, "ui_buy", Palette::Green, Palette::GreenDeep, &face, -90.0f);
    // The face's own Image is kept so that it can take the colour of the currency listed below.
    behaviour.buyButtonImage = face->gameObject().GetComponent<Image>();
    auto* price = Place("Price", face->transform(), {1.0f, 0.5f}, {-150.0f, 0.0f}, {250.0f, 110.0f});
    Coin(price->transform(), {0.0f, 0.5f}, {36.0f, 0.0f}, 70.0f);
    // The coin is the last child only until GemIcon adds the next one, so its pointer has to be
    // taken first.
    Engine::GameObject* coin = &price->transform().GetChild(price->transform().childCount() - 1)->gameObject();
    Engine::GameObject* gem = &GemIcon(price->transform(), {0.0f, 0.5f}, {36.0f, 0.0f}, 78.0f)->gameObject();
    behaviour.currencyText =
        Label(Place("Amount", price->transform(), {0.5f, 0.5f}, {40.0f, 0.0f}, {170.0f, 110.0f})->transform(), "0", 64,
              glm::vec4(1.0f));
    // Ties each cost type to its icon and face colour. Both icons share one place, so a gem price
    // needs the gem shown, the coin hidden and a violet face.
    behaviour.currencyButtonSettings = {{Infrastructure::Items::CostType::Coin, coin, Palette::Green},
                                        {Infrastructure::Items::CostType::Gem, gem, Palette::Violet}};
    add(buy);

    // The label moves 55 to the right and narrows from 560 to 480, which clears the left side for
    // the play sign.
    ModelActionButton* forAds = ActionButton(r, ModeActionButtonState::BuyForAds, "ui_unlock_for_ad", Palette::Violet,
                                             Palette::VioletDeep, &face, 55.0f, 480.0f);
    auto* play = Place("Video", face->transform(), {0.0f, 0.5f}, {64.0f, 0.0f}, {76.0f, 76.0f});
    Picture(*play, Toolkit::ShapeSprites::PlaySign(64), glm::vec4(1.0f));
    add(forAds);
    add(ActionButton(r, ModeActionButtonState::DailyRewards, "ui_marathon_newbee_name", Palette::Orange,
                     Palette::OrangeDeep));
    add(ActionButton(r, ModeActionButtonState::ChristmasEvent, "ui_christmas_event_title", Hex(0xE0474C),
                     Hex(0xB02F35)));

    // Shares the place of the action buttons but has no ModelActionButton and is not in
    // actionButtons, so switching by state over that list does not reach it; it has its own field.
    RectTransform* myFace = nullptr;
    auto* myModel = ChunkyButton("MyModelButton", r, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 170.0f}, Hex(0x5AA9F0),
                                 Hex(0x3B82C4), &myFace);
    ClickSound(*myModel);
    Localize(ShadedLabel(Place("Label", myFace->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 100.0f})->transform(),
                         "My model", 60, glm::vec4(1.0f), Hex(0x000000, 0.25f), 5.0f),
             "ui_my_model");
    behaviour.myModelButton = myModel;

    // Sits 140 below the action buttons and belongs to `area`, so hiding their root leaves it
    // visible. The clear Image makes the whole 380 x 80 rect pressable and not just the letters.
    auto* noThanks = Place("NoThanksButton", area, {0.5f, 0.5f}, {0.0f, -700.0f}, {380.0f, 80.0f});
    auto* noThanksHit = noThanks->gameObject().AddComponent<Image>();
    noThanksHit->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    Localize(*Label(noThanks->transform(), "No, thanks", 44, Palette::MutedInk), "ui_no_thanks");
    behaviour.noThanksButton = noThanks->gameObject().AddComponent<Button>();
    ClickSound(*behaviour.noThanksButton);

    // Added last so that the finger lies above the buttons it points at.
    auto* fingerRoot = Place("TutorialFinger", area, {0.5f, 0.5f}, {150.0f, -600.0f}, {10.0f, 10.0f});
    Toolkit::PointingFinger(fingerRoot->transform());
    behaviour.tutorialFinger = fingerRoot->gameObject().AddComponent<Features::Tutorial::TutorialFingerView>();
}

// One side button for paging. The play sign points right as drawn, so the left arrow turns it by
// 180 degrees; the offset of 4 nudges it in the direction it points.
Button* Arrow(Transform& area, const char* name, float x, bool right) {
    RectTransform* face = nullptr;
    auto* button =
        ChunkyButton(name, area, {0.5f, 0.5f}, {x, 90.0f}, {90.0f, 160.0f}, glm::vec4(1.0f), Hex(0xB8C2D6), &face);
    auto* sign = Place("Sign", face->transform(), {0.5f, 0.5f}, {right ? 4.0f : -4.0f, 0.0f}, {60.0f, 60.0f});
    Picture(*sign, Toolkit::ShapeSprites::PlaySign(64), Palette::Ink);
    if (!right) sign->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    ClickSound(*button);
    return button;
}

}  // namespace

// Builds one shelf with its planks and nine slots. With a parent it is placed at the parent's
// centre; with null it becomes a top-level rect that has only its size set, and whoever attaches
// it decides its place.
GameObject* BuildShelf(Transform* parent) {
    RectTransform* root = nullptr;
    if (parent) {
        root = Place("Shelf", *parent, {0.5f, 0.5f}, {0.0f, 0.0f}, ShelfSize);
    } else {
        root = RectTransform::Create("Shelf");
        root->SetSizeDelta(ShelfSize);
    }
    auto* shelf = root->gameObject().AddComponent<Shelves::ShelfBehaviour>();
    Transform& s = root->transform();
    for (int row = 0; row < 3; ++row) {
        // Rows run from top to bottom at y = 350, 0 and -350. A plank lies 150 below its row and
        // the slots 10 above it, so the two keep a distance of 160.
        const float y = RowStep * (1.0f - static_cast<float>(row));
        auto* plank = Place("Plank", s, {0.5f, 0.5f}, {0.0f, y - 150.0f}, {1010.0f, 44.0f});
        Rounded(*plank, 14, WoodDeep);
        auto* top = Place("Top", plank->transform(), {0.5f, 1.0f}, {0.0f, -12.0f}, {1010.0f, 24.0f});
        Rounded(*top, 12, Wood);
        // Slots are listed row by row from left to right, index = row * 3 + column. Row 1, column
        // 2 is index 5 and sits at (300, 10); code that pairs models with slots by index depends
        // on this order.
        for (int column = 0; column < 3; ++column)
            shelf->slotsList.emplace_back(Slot(s, {ColumnStep * (static_cast<float>(column) - 1.0f), y + 10.0f}));
    }
    return &root->gameObject();
}

// Adds the view to the area's own object, not to a new child, then fills its fields. The shelf
// container is left empty here, and the returned view is the component on `area`.
Selection::BaseModelSelectionView* BuildShelvesSelection(Transform& area) {
    auto* view = area.gameObject().AddComponent<Selection::ModelSelectionViewVariantB>();

    auto* total = Place("TotalProgress", area, {0.5f, 1.0f}, {0.0f, -300.0f}, {300.0f, 84.0f});
    Rounded(*total, 42, Hex(0xFFFFFF, 0.85f));
    auto* trophy = Place("Star", total->transform(), {0.0f, 0.5f}, {50.0f, 0.0f}, {56.0f, 56.0f});
    Picture(*trophy, Toolkit::ShapeSprites::Star(64), Palette::Gold);
    view->totalProgressText =
        Label(Place("Count", total->transform(), {0.5f, 0.5f}, {26.0f, 0.0f}, {200.0f, 84.0f})->transform(), "0/0", 48,
              Palette::Ink);

    auto* container = Place("Shelves", area, {0.5f, 0.5f}, {0.0f, 90.0f}, ShelfSize);
    // Fully clear, but it gives the swipe area a surface to be touched in the gaps between slots.
    auto* hit = container->gameObject().AddComponent<Image>();
    hit->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    // Cuts off whatever lies outside the container, so a shelf placed beside it stays hidden until
    // it is moved in.
    container->gameObject().AddComponent<RectMask2D>();
    view->swipeArea = container->gameObject().AddComponent<Shelves::ShelvesSwipeArea>();
    view->shelfContainer = container;

    // The arrows come after the container and are its siblings, so they lie above the shelves and
    // are not clipped by its mask. Their height of 90 matches the container's offset.
    view->previousShelfButton = Arrow(area, "PreviousShelfButton", -492.0f, false);
    view->nextShelfButton = Arrow(area, "NextShelfButton", 492.0f, true);

    // Only carries the behaviour; the buttons themselves go into `area`, as the next call shows.
    auto* buttons = Place("SelectedModelButtons", area, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    view->buttonsBehaviour = buttons->gameObject().AddComponent<Selection::SelectedModelButtonsBehaviour>();
    Buttons(*view->buttonsBehaviour, area);
    return view;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
