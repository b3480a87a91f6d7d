/*
 * Builds the event's gift tile and its two windows, and wraps each build function in a shared
 * template. A build function creates the objects for all phases of its view at once, often on the
 * same spot, and stores them in the component, which then decides what to show. The info window
 * receives the gift tile's template to make its tiles from. GiftBox draws the closed present for
 * both the tile and the reward window. Creation order matters throughout, since later siblings are
 * drawn over earlier ones.
 */
#include "lobby/events/ChristmasEventWindowTemplates.h"

#include "application/localization/LocalizeText.h"
#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/TimerView.h"
#include "application/toolkit/UiKit.h"
#include "application/windows/WindowFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "lobby/builders/LobbyBuilderKit.h"
#include "meta/christmas/ChristmasEventGiftView.h"
#include "meta/christmas/ChristmasEventInfoPopUp.h"
#include "meta/christmas/ChristmasEventRewardPopUp.h"

namespace Kestrum::ApplicationState::LobbyState::Events {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Features::ChristmasEvent::ChristmasEventGiftView;
using Features::ChristmasEvent::ChristmasEventInfoPopUp;
using Features::ChristmasEvent::ChristmasEventRewardPopUp;

namespace {

// Also sets the height of the info window's gift row and the step between its tiles, so a change
// here carries over to both.
const glm::vec2 GiftSize(230.0f, 300.0f);
const glm::vec4 Ribbon = Hex(0xFFD54F);
const glm::vec4 EventRed = Hex(0xD7263D);
const glm::vec4 EventRedDeep = Hex(0xA11B2E);

// Adds an image without a sprite. Callers set one themselves or leave it to the component, as with
// the model pictures.
Image* Picture(RectTransform& rect) {
    auto* image = rect.gameObject().AddComponent<Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

void BuildGiftView(GameObject& root) {
    // The rect transform has to exist before the children, which are placed relative to it.
    auto& rect = *root.AddComponent<RectTransform>();
    rect.SetSizeDelta(GiftSize);
    auto* view = root.AddComponent<ChristmasEventGiftView>();
    Transform& r = rect.transform();
    auto* face = Fill("Background", r);
    view->backgroundImage = Rounded(*face, 40, Hex(0xE3E8F2));
    // The burst is 260 wide on a tile of 230, so its rays stick out 15 on both sides. It is made
    // before the gift and the model to lie behind them.
    auto* shine = Place("Shine", r, {0.5f, 0.5f}, {0.0f, 10.0f}, {260.0f, 260.0f});
    auto* shineImage = Picture(*shine);
    shineImage->SetSprite(Toolkit::ShapeSprites::Sunburst(256));
    shineImage->SetColor(Hex(0xFFFFFF, 0.8f));
    view->shine = &shine->gameObject();
    auto* unclaimed = Fill("Unclaimed", r);
    RectTransform* box = nullptr;
    // The last argument returns the box body, the part that carries an image of its own. The root
    // of GiftBox has none, so asking it for an image would find nothing.
    GiftBox(unclaimed->transform(), 150.0f, &box);
    view->giftImage = box->gameObject().GetComponent<Image>();
    view->unclaimedContainer = &unclaimed->gameObject();
    auto* reward = Place("Model", r, {0.5f, 0.5f}, {0.0f, 10.0f}, {190.0f, 190.0f});
    view->rewardImage = Picture(*reward);
    // A star of 70 centred 30 in from the corner overhangs the tile by 5 on both edges.
    auto* mark = Place("Mark", r, {1.0f, 1.0f}, {-30.0f, -30.0f}, {70.0f, 70.0f});
    auto* markImage = mark->gameObject().AddComponent<Image>();
    markImage->SetSprite(Toolkit::ShapeSprites::Star(70));
    markImage->SetColor(Palette::Gold);
    view->markTransform = &mark->gameObject();
    auto* order = Place("Order", r, {0.5f, 1.0f}, {0.0f, -32.0f}, {200.0f, 50.0f});
    view->orderLabel = Label(order->transform(), "1", 36, Palette::Ink);
    // The radius of 27 is half the height of 54, which gives the timer fully round ends.
    auto* timer = Place("Timer", r, {0.5f, 0.0f}, {0.0f, 34.0f}, {210.0f, 54.0f});
    Rounded(*timer, 27, Hex(0x2D3250, 0.85f));
    auto* timerView = timer->gameObject().AddComponent<Toolkit::TimerView>();
    timerView->label = Label(timer->transform(), "", 32, glm::vec4(1.0f));
    view->timerView = timerView;
}

void BuildInfoWindow(GameObject& root) {
    using Infrastructure::Windows::BuildWindowFrame;
    auto frame = BuildWindowFrame(root, {960.0f, 1100.0f});
    auto* window = root.AddComponent<ChristmasEventInfoPopUp>();
    // The frame is built first and then attached, and the window's own pieces go on the frame's
    // card.
    window->AttachFrame(frame);
    // The window keeps the template and not finished tiles, so the number of gifts is not fixed
    // here.
    window->giftViewTemplate = ChristmasEventGiftViewTemplate();
    Transform& card = frame.card->transform();
    // A band 190 high centred 95 below the top lies flush with the card's upper edge.
    auto* band = Place("Header", card, {0.5f, 1.0f}, {0.0f, -95.0f}, {960.0f, 190.0f});
    Rounded(*band, 56, EventRed);
    Localize(ShadedLabel(Place("Title", band->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 120.0f})->transform(),
                         "Christmas gifts", 64, glm::vec4(1.0f), EventRedDeep, 5.0f),
             "ui_christmas_event_title");
    auto* text =
        Label(Place("Description", card, {0.5f, 1.0f}, {0.0f, -270.0f}, {840.0f, 120.0f})->transform(),
              "Open a new gift every time the timer runs out!", 38, Palette::MutedInk, TextAnchor::MiddleCenter, false);
    Localize(*text, "ui_christmas_event_description");
    window->giftContainer = Place("Gifts", card, {0.5f, 0.5f}, {0.0f, -10.0f}, {900.0f, GiftSize.y});
    // Tile width plus a gap of 30 makes a step of 260. Three tiles take 3 * 230 + 2 * 30 = 750 of
    // the row's 900; four would need 1010 and run over.
    window->giftSpacing = GiftSize.x + 30.0f;

    RectTransform* face = nullptr;
    auto* main = ChunkyButton("MainButton", card, {0.5f, 0.0f}, {0.0f, 150.0f}, {520.0f, 160.0f}, Palette::Green,
                              Palette::GreenDeep, &face);
    Builders::ClickSound(*main);
    window->mainButton = main;
    window->mainButtonText = Label(face->transform(), "OK", 58, glm::vec4(1.0f));
    auto* pointer = Place("ClaimPointer", card, {0.5f, 0.0f}, {300.0f, 240.0f}, {110.0f, 110.0f});
    auto* pointerImage = pointer->gameObject().AddComponent<Image>();
    pointerImage->SetSprite(Toolkit::ShapeSprites::PlaySign(110));
    pointerImage->SetColor(Palette::Orange);
    // The pointer's square overlaps the button's upper right corner: the button ends at 260 across
    // and 230 up, the square starts at 245 and 185. It must not swallow presses there.
    pointerImage->SetRaycastTarget(false);
    // A play sign points right; the turn of -135 degrees aims it down and to the left, at the
    // button.
    pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, -135.0f});
    window->claimTutorial = &pointer->gameObject();
    // A press on the dimmed backdrop does what the main button does.
    auto* backdrop = frame.backdrop->gameObject().AddComponent<Button>();
    backdrop->SetTargetGraphic(frame.backdrop);
    // A white tint leaves the colour as it is, so the backdrop does not flash when pressed.
    backdrop->colors.pressedColor = glm::vec4(1.0f);
    window->bgButton = backdrop;
}

void BuildRewardWindow(GameObject& root) {
    using Infrastructure::Windows::BuildWindowFrame;
    auto frame = BuildWindowFrame(root, {900.0f, 1200.0f});
    auto* window = root.AddComponent<ChristmasEventRewardPopUp>();
    window->AttachFrame(frame);
    Transform& card = frame.card->transform();
    auto* background = Fill("Background", card);
    window->backgroundImage = Rounded(*background, 64, Hex(0x1F2A5C));
    // The background fills the card for looks alone and takes no presses.
    window->backgroundImage->SetRaycastTarget(false);
    // Sun, glow, gift and model share the centre 90 above the card's middle and are stacked in
    // that order, so the effects stay behind the present when positions change together.
    auto* sun = Place("Sun", card, {0.5f, 0.5f}, {0.0f, 90.0f}, {760.0f, 760.0f});
    auto* sunImage = Picture(*sun);
    sunImage->SetSprite(Toolkit::ShapeSprites::Sunburst(512, 16));
    sunImage->SetColor(Hex(0xFFE08A, 0.55f));
    window->sunAnimator = &sun->gameObject();
    auto* mask = Place("Glow", card, {0.5f, 0.5f}, {0.0f, 90.0f}, {560.0f, 560.0f});
    window->maskImage = Picture(*mask);
    window->maskImage->SetSprite(Toolkit::ShapeSprites::Glow(256));
    window->maskImage->SetColor(Hex(0xFFF3C4));
    auto* progress = Place("Progress", card, {0.5f, 1.0f}, {0.0f, -90.0f}, {400.0f, 90.0f});
    window->progressText = Label(progress->transform(), "1/3", 56, glm::vec4(1.0f));

    auto* gift = Place("Gift", card, {0.5f, 0.5f}, {0.0f, 90.0f}, {380.0f, 380.0f});
    // The present consists of several images; the canvas group lets it fade as one. The button
    // holders below use a group for the same reason.
    window->giftIconImage = gift->gameObject().AddComponent<CanvasGroup>();
    GiftBox(gift->transform(), 340.0f);
    auto* model = Place("Model", card, {0.5f, 0.5f}, {0.0f, 90.0f}, {480.0f, 480.0f});
    window->giftRewardImage = Picture(*model);

    // The Open and Claim holders have the same place and size, so one can give way to the other
    // without a jump. Claim is made later and lies on top, so the hidden one must not take
    // presses.
    auto* openPlace = Place("OpenPlaceholder", card, {0.5f, 0.0f}, {0.0f, 170.0f}, {520.0f, 170.0f});
    window->openButtonPlaceholder = openPlace->gameObject().AddComponent<CanvasGroup>();
    RectTransform* face = nullptr;
    auto* open = ChunkyButton("OpenButton", openPlace->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 160.0f},
                              EventRed, EventRedDeep, &face);
    Builders::ClickSound(*open);
    Localize(ShadedLabel(face->transform(), "Open", 58, glm::vec4(1.0f), EventRedDeep, 4.0f), "ui_open");
    window->openButton = open;
    auto* claimPlace = Place("ClaimPlaceholder", card, {0.5f, 0.0f}, {0.0f, 170.0f}, {520.0f, 170.0f});
    window->claimButtonPlaceholder = claimPlace->gameObject().AddComponent<CanvasGroup>();
    // This call overwrites `face`, so the Open label has to be finished before it.
    auto* claim = ChunkyButton("ClaimButton", claimPlace->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 160.0f},
                               Palette::Green, Palette::GreenDeep, &face);
    Builders::ClickSound(*claim);
    Localize(ShadedLabel(face->transform(), "Claim", 58, glm::vec4(1.0f), Hex(0x1F7A36, 0.55f), 4.0f), "ui_claim");
    window->claimButton = claim;
}

}  // namespace

RectTransform* GiftBox(Transform& parent, float size, RectTransform** boxOut) {
    // Measures below are fractions of `size`, taken from the bottom edge, so the drawing scales as
    // a whole. At 340 the body spans about 7 to 218 and the lid 197 to 265; the overlap of 20
    // hides the seam.
    auto* root = Place("GiftBox", parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
    Transform& r = root->transform();
    auto* box = Place("Box", r, {0.5f, 0.0f}, {0.0f, size * 0.33f}, {size * 0.8f, size * 0.62f});
    // Corner sizes are cut to whole numbers: at 340 the body gets 27 and the lid 20.
    Rounded(*box, static_cast<int>(size * 0.08f), EventRed)->SetRaycastTarget(false);
    auto* lid = Place("Lid", r, {0.5f, 0.0f}, {0.0f, size * 0.68f}, {size * 0.92f, size * 0.2f});
    Rounded(*lid, static_cast<int>(size * 0.06f), EventRedDeep)->SetRaycastTarget(false);
    // The ribbon is made after body and lid so that it runs over both, from the bottom up to 0.8
    // of the size.
    auto* ribbon = Place("Ribbon", r, {0.5f, 0.0f}, {0.0f, size * 0.4f}, {size * 0.16f, size * 0.8f});
    Rounded(*ribbon, 4, Ribbon)->SetRaycastTarget(false);
    // The two loops mirror each other. Each is 0.26 wide and centred 0.13 from the middle, so they
    // meet exactly there; the circle is flattened to 0.18 in height.
    for (float side : {-1.0f, 1.0f}) {
        auto* bow = Place("Bow", r, {0.5f, 0.0f}, {side * size * 0.13f, size * 0.86f}, {size * 0.26f, size * 0.18f});
        auto* image = bow->gameObject().AddComponent<Image>();
        image->SetSprite(SpriteFactory::Circle(64));
        image->SetColor(Ribbon);
        image->SetRaycastTarget(false);
    }
    // Callers that need no access to the body leave the pointer null, as the reward window does.
    if (boxOut) *boxOut = box;
    return root;
}

std::shared_ptr<const Template> ChristmasEventGiftViewTemplate() {
    // Made on the first call and kept for good, so later callers share one template. The two
    // window templates below are held the same way.
    static auto source = std::make_shared<const Template>("ChristmasEventGiftView", BuildGiftView);
    return source;
}

std::shared_ptr<const Template> ChristmasEventInfoWindowTemplate() {
    // The name is the same as that of the component BuildInfoWindow adds, and the root it fills
    // comes from the template.
    static auto source = std::make_shared<const Template>("ChristmasEventInfoPopUp", BuildInfoWindow);
    return source;
}

std::shared_ptr<const Template> ChristmasEventRewardWindowTemplate() {
    static auto source = std::make_shared<const Template>("ChristmasEventRewardPopUp", BuildRewardWindow);
    return source;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Events
