/*
 * Builds the marathon window and its day views in code, and hands the built parts to the view and
 * window components through their fields. `BuildDay` makes both day layouts: the narrow one, used
 * by the day template that the window gets as its collection view, and the wide one, built
 * straight into the window for the last day. Alternatives such as the claim buttons and the
 * cooldown are stacked in the same spot, so the window component has to choose which of them is
 * active. Each template is created on first request and shared afterwards.
 */
#include "lobby/events/DailyMarathonWindowTemplate.h"

#include "application/localization/LocalizeText.h"
#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/UiKit.h"
#include "application/windows/WindowFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "lobby/builders/LobbyBuilderKit.h"
#include "lobby/builders/LobbyIcons.h"
#include "meta/marathon/DailyMarathonDayView.h"
#include "meta/marathon/DailyMarathonWindow.h"

namespace Kestrum::ApplicationState::LobbyState::Events {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Features::Marathon::DailyMarathonDayView;
using Features::Marathon::DailyMarathonWindow;

namespace {

const glm::vec2 DaySize(270.0f, 330.0f);
// The width equals that of the grid above it: three 270 cells and two gaps of 20 make 850.
const glm::vec2 LastDaySize(850.0f, 300.0f);
const glm::vec4 DayColor = Hex(0xEAF3FF);
const glm::vec4 FocusColor = Hex(0xFFE7A3);

/// The parts of a day's view into `root`; `wide` lays the last day out in a row.
void BuildDay(DailyMarathonDayView& view, RectTransform& root, glm::vec2 size, bool wide) {
    Transform& r = root.transform();
    // A gold plate 16 larger than the face in both directions, so 8 units show on each side as a
    // frame: 286 by 346 around a narrow day. It is created before the face so that it lies behind
    // it.
    auto* focus = Place("Focused", r, {0.5f, 0.5f}, {0.0f, 0.0f}, size + glm::vec2(16.0f));
    Rounded(*focus, 44, Palette::Gold);
    view._focused = &focus->gameObject();
    auto* face = Place("Face", r, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto* faceImage = Rounded(*face, 38, DayColor);
    // The button sits on the root while its target graphic is the face, so the gold frame is not
    // part of the button's visual feedback.
    auto* button = root.gameObject().AddComponent<Button>();
    button->SetTargetGraphic(faceImage);
    Builders::ClickSound(*button);
    view._button = button;
    Transform& f = face->transform();

    auto* day = Place("Day", f, {0.5f, 1.0f}, {0.0f, -36.0f}, {size.x - 20.0f, 60.0f});
    view._dayLabel = Label(day->transform(), "Day 1", 38, Palette::Ink);
    // Coin, gem and model picture share this centre and would cover one another, so the view gets
    // a handle to each and should show one at a time. The narrow day has its picture near the
    // middle; the wide one moves it 200 to the left to leave room for the text.
    const glm::vec2 pictureAt = wide ? glm::vec2(-200.0f, -20.0f) : glm::vec2(0.0f, 10.0f);
    const float picture = wide ? 190.0f : 150.0f;
    auto* coin = Place("CoinPicture", f, {0.5f, 0.5f}, pictureAt, {picture, picture});
    // The drawn icon is smaller than its holder: 127.5 in a narrow day's 150, 161.5 in the wide
    // day's 190.
    Coin(coin->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, picture * 0.85f);
    view._coinPicture = &coin->gameObject();
    auto* gem = Place("GemPicture", f, {0.5f, 0.5f}, pictureAt, {picture, picture});
    Builders::GemIcon(gem->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, picture * 0.9f);
    view._gemPicture = &gem->gameObject();
    auto* icon = Place("ModelPicture", f, {0.5f, 0.5f}, pictureAt, {picture * 1.15f, picture * 1.15f});
    auto* image = icon->gameObject().AddComponent<Image>();
    image->SetPreserveAspect(true);
    // The picture lies over the face, so it must not take the clicks meant for the day's button.
    image->SetRaycastTarget(false);
    view._icon = image;

    // Amount and name use the same box, as a day shows either a number or a name. In a narrow day
    // it is 250 by 60 at the bottom edge; in the wide one it is 480 by 110 to the right of the
    // picture.
    const glm::vec2 textAt = wide ? glm::vec2(130.0f, -20.0f) : glm::vec2(0.0f, 40.0f);
    const glm::vec2 textAnchor = wide ? glm::vec2(0.5f, 0.5f) : glm::vec2(0.5f, 0.0f);
    const glm::vec2 textSize = wide ? glm::vec2(480.0f, 110.0f) : glm::vec2(size.x - 20.0f, 60.0f);
    auto* amount = Place("Amount", f, textAnchor, textAt, textSize);
    view._amountLabel = Label(amount->transform(), "0", wide ? 64 : 44, Palette::Ink);
    auto* name = Place("Name", f, textAnchor, textAt, textSize);
    auto* nameText = Label(name->transform(), "", wide ? 50 : 30, Palette::Ink);
    // Names vary in length with the language, so the text may shrink to stay inside the box.
    FitToBox(*nameText, 0.5f);
    // The view keeps the localizing component and not the text itself, so a name can be set by its
    // key.
    view._nameLabel = nameText->gameObject().AddComponent<Infrastructure::Localization::LocalizeText>();

    // Claimed: the day fades under a green tick.
    auto* claimed = Fill("Claimed", f);
    // Added last within the face so that it covers the pictures and texts; at 55% white they still
    // show through. It ignores raycasts, which leaves the day's button reachable.
    Rounded(*claimed, 38, Hex(0xFFFFFF, 0.55f))->SetRaycastTarget(false);
    auto* tick = Place("Tick", claimed->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
    auto* disc = tick->gameObject().AddComponent<Image>();
    disc->SetSprite(SpriteFactory::Circle(110));
    disc->SetColor(Palette::Green);
    disc->SetRaycastTarget(false);
    Label(tick->transform(), "OK", 40, glm::vec4(1.0f));
    view._rewarded = &claimed->gameObject();
}

// The root needs its `RectTransform` and size first, since `BuildDay` places its parts relative to
// that rectangle.
void BuildDayView(GameObject& root) {
    auto& rect = *root.AddComponent<RectTransform>();
    rect.SetSizeDelta(DaySize);
    auto* view = root.AddComponent<DailyMarathonDayView>();
    BuildDay(*view, rect, DaySize, false);
}

/// A wide button with a label, hidden or shown by the window.
Button* ActionButton(Transform& card, const char* name, const char* key, const char* fallback, const glm::vec4& face,
                     const glm::vec4& base, bool video) {
    RectTransform* faceRect = nullptr;
    // `ChunkyButton` answers its face through `faceRect`; the sign and text are attached there and
    // not to the button's root, so they belong to the face.
    auto* button = ChunkyButton(name, card, {0.5f, 0.0f}, {0.0f, 140.0f}, {560.0f, 160.0f}, face, base, &faceRect);
    Builders::ClickSound(*button);
    if (video) {
        auto* play = Place("Play", faceRect->transform(), {0.0f, 0.5f}, {80.0f, 0.0f}, {80.0f, 80.0f});
        auto* sign = play->gameObject().AddComponent<Image>();
        sign->SetSprite(Toolkit::ShapeSprites::PlaySign(80));
        sign->SetRaycastTarget(false);
    }
    // With the play sign at the left, the text moves 40 to the right to make room.
    auto* text = Place("Text", faceRect->transform(), {0.5f, 0.5f}, {video ? 40.0f : 0.0f, 0.0f}, {420.0f, 120.0f});
    // The fallback is written first, then the label is tied to its key.
    Localize(ShadedLabel(text->transform(), fallback, 52, glm::vec4(1.0f), Hex(0x000000, 0.2f), 4.0f), key);
    return button;
}

void BuildWindow(GameObject& root) {
    using Infrastructure::Windows::BuildWindowFrame;
    auto frame = BuildWindowFrame(root, {960.0f, 1640.0f});
    auto* window = root.AddComponent<DailyMarathonWindow>();
    window->AttachFrame(frame);
    // The window makes its ordinary day views from this template, while the last day is built
    // directly below.
    window->_collectionViewTemplate = DailyMarathonDayViewTemplate();
    Transform& card = frame.card->transform();
    Infrastructure::Windows::WindowTitle(frame, "ui_marathon_newbee_name", "Welcome rewards");
    window->closeButton = Infrastructure::Windows::WindowCloseButton(frame);
    Builders::ClickSound(*window->closeButton);
    auto* text =
        Label(Place("Description", card, {0.5f, 1.0f}, {0.0f, -200.0f}, {820.0f, 90.0f})->transform(),
              "Come back every day and collect a new reward!", 36, Palette::MutedInk, TextAnchor::MiddleCenter, false);
    Localize(*text, "ui_marathon_newbee_description");

    // The size is worked out from the same numbers the window gets for its layout: 3 * 270 + 2 *
    // 20 = 850 wide and 2 * 330 + 24 = 684 high, room for six days. Change `cellSize`, `spacing`
    // or `columns` and this rectangle has to follow.
    auto* grid = Place("Days", card, {0.5f, 1.0f}, {0.0f, -615.0f}, {3 * DaySize.x + 2 * 20.0f, 2 * DaySize.y + 24.0f});
    window->_container = grid;
    window->cellSize = DaySize;
    window->spacing = {20.0f, 24.0f};
    window->columns = 3;

    auto* last = Place("LastDay", card, {0.5f, 0.0f}, {0.0f, 470.0f}, LastDaySize);
    auto* lastView = last->gameObject().AddComponent<DailyMarathonDayView>();
    BuildDay(*lastView, *last, LastDaySize, true);
    window->_lastRewardDayView = lastView;

    // Both claim buttons, the cooldown and the final message sit 140 above the card's bottom edge
    // and overlap. They are left active here, so the window component must hide those that do not
    // fit the current state.
    window->_claimButton =
        ActionButton(card, "ClaimButton", "ui_claim_now", "Claim now", Palette::Green, Palette::GreenDeep, false);
    window->_claimAdButton =
        ActionButton(card, "ClaimAdButton", "ui_claim_now", "Claim now", Palette::Violet, Palette::VioletDeep, true);

    auto* cooldown = Place("Cooldown", card, {0.5f, 0.0f}, {0.0f, 140.0f}, {760.0f, 150.0f});
    Rounded(*cooldown, 40, Palette::Track);
    Localize(*Label(Place("Caption", cooldown->transform(), {0.5f, 1.0f}, {0.0f, -40.0f}, {700.0f, 60.0f})->transform(),
                    "Next reward in", 34, Palette::MutedInk),
             "ui_next_reward");
    // Starts empty because the remaining time is known only at run time; the window writes it
    // through this pointer.
    window->_cooldownLabel =
        Label(Place("Time", cooldown->transform(), {0.5f, 0.0f}, {0.0f, 50.0f}, {700.0f, 70.0f})->transform(), "", 48,
              Palette::Ink);
    window->_cooldownObject = &cooldown->gameObject();

    auto* done = Place("AllRewardsReceived", card, {0.5f, 0.0f}, {0.0f, 140.0f}, {760.0f, 150.0f});
    Rounded(*done, 40, Hex(0xDDF6E3));
    Localize(*Label(done->transform(), "All rewards collected!", 44, Palette::GreenDeep), "ui_all_rewards_received");
    window->_allrewardsReceived = &done->gameObject();
}

}  // namespace

std::shared_ptr<const Template> DailyMarathonDayViewTemplate() {
    // The function-local static is initialised once, even with several threads calling, and each
    // caller shares the same template.
    static auto source = std::make_shared<const Template>("DailyMarathonDayView", BuildDayView);
    return source;
}

std::shared_ptr<const Template> DailyMarathonWindowTemplate() {
    static auto source = std::make_shared<const Template>("DailyMarathonWindow", BuildWindow);
    return source;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Events
