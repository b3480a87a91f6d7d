/*
 * Assembles the two event buttons on the lobby's main screen from shared pieces: `RoundButton`
 * makes the clickable disc, `Notification` the badge and `Caption` the text below.
 * `MarathonButton` and `EventButton` add their own artwork and then attach a behaviour component,
 * whose fields they fill with the parts it controls. Nothing here reacts to game state; that is
 * left to `DailyMarathonButton` and `ChristmasEventView`. Decorations do not take raycasts where
 * they are set up here, so clicks on them can reach the button.
 */
#include "lobby/events/LobbyEventButtons.h"

#include "application/toolkit/IdleBounce.h"
#include "application/toolkit/ProgressBarView.h"
#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/TimerView.h"
#include "application/toolkit/TooltipView.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "lobby/builders/LobbyBuilderKit.h"
#include "lobby/events/ChristmasEventView.h"
#include "lobby/events/ChristmasEventWindowTemplates.h"
#include "lobby/events/DailyMarathonButton.h"

namespace Kestrum::ApplicationState::LobbyState::Events {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;

namespace {

// Also the pixel size asked of the disc's sprites, so a change resizes the shape and its image
// together.
constexpr float ButtonSize = 150.0f;

/// A round button with a coloured disc; answers the disc's image.
Button* RoundButton(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                    const glm::vec4& color, Image** discOut) {
    auto* root = Place(name, parent, anchor, offset, {ButtonSize, ButtonSize});
    // The shadow is a child slightly larger than its caller's needs alone would suggest in code:
    // it takes the button's own size and is shifted and blurred by the helper.
    DropShadow(root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {ButtonSize, ButtonSize}, 85, 0.22f, 8.0f);
    auto* disc = root->gameObject().AddComponent<Image>();
    disc->SetSprite(SpriteFactory::Circle(static_cast<int>(ButtonSize)));
    disc->SetColor(color);
    auto* button = root->gameObject().AddComponent<Button>();
    // Image and button share one object, so the disc is both the click area and the graphic that
    // shows the button's state.
    button->SetTargetGraphic(disc);
    Builders::ClickSound(*button);
    if (discOut) *discOut = disc;
    return button;
}

/// The red badge with "!" at the button's corner; it bounces while shown.
GameObject* Notification(Transform& button) {
    auto* badge = Place("Notification", button, {1.0f, 1.0f}, {-22.0f, -22.0f}, {60.0f, 60.0f});
    auto* image = badge->gameObject().AddComponent<Image>();
    image->SetSprite(SpriteFactory::Circle(60));
    image->SetColor(Hex(0xFF4D4D));
    // The badge overlaps the button's corner; as a raycast target it would swallow clicks there.
    image->SetRaycastTarget(false);
    Label(badge->transform(), "!", 40, glm::vec4(1.0f));
    // The bounce belongs to the badge's own object, so switching that object on or off governs
    // badge and motion together.
    auto* bounce = badge->gameObject().AddComponent<Toolkit::IdleBounce>();
    bounce->duration = 1.2f;
    bounce->multiplier = 0.3f;
    bounce->pause = 2.0f;
    return &badge->gameObject();
}

/// A caption under a round button.
void Caption(Transform& button, const char* key, const char* fallback) {
    auto* caption = Place("Caption", button, {0.5f, 0.0f}, {0.0f, -14.0f}, {180.0f, 46.0f});
    Rounded(*caption, 25, Hex(0x173C82, 0.85f))->SetRaycastTarget(false);
    auto* text = Label(caption->transform(), fallback, 30, glm::vec4(1.0f));
    // The fallback text is in place before the key is attached.
    Localize(*text, key);
}

void MarathonButton(Transform& area) {
    Image* disc = nullptr;
    // Mirrors the event button: both are 105 in from their side and 440 up from the bottom, so
    // they stand level.
    auto* button = RoundButton(area, "DailyMarathonButton", {0.0f, 0.0f}, {105.0f, 440.0f}, Palette::Orange, &disc);
    Transform& b = button->transform();
    auto* calendar = Place("Calendar", b, {0.5f, 0.5f}, {0.0f, 8.0f}, {86.0f, 80.0f});
    Rounded(*calendar, 16, glm::vec4(1.0f))->SetRaycastTarget(false);
    // The red strip is 96 wide on an 86 wide sheet, so it juts out 5 on each side like a
    // calendar's binding.
    auto* top = Place("Top", calendar->transform(), {0.5f, 1.0f}, {0.0f, -14.0f}, {96.0f, 28.0f});
    Rounded(*top, 12, Hex(0xFF4D4D))->SetRaycastTarget(false);
    Label(Place("Day", calendar->transform(), {0.5f, 0.5f}, {0.0f, -12.0f}, {90.0f, 60.0f})->transform(), "7", 44,
          Palette::Ink);
    Caption(b, "ui_daily_rewards", "Daily");
    auto* marathon = button->gameObject().AddComponent<DailyMarathonButton>();
    // `DailyMarathonButton::Start` subscribes to clicks only if `button` is set, so the fields
    // must be filled before it runs. `marathonId` keeps its default.
    marathon->button = button;
    marathon->notifyContainer = Notification(b);
}

void EventButton(Transform& area) {
    Image* disc = nullptr;
    auto* button = RoundButton(area, "ChristmasEventButton", {1.0f, 0.0f}, {-105.0f, 440.0f}, Hex(0xD7263D), &disc);
    Transform& b = button->transform();
    auto* view = button->gameObject().AddComponent<ChristmasEventView>();
    view->mainButton = button;
    // The view gets the disc's image along with both sprites, so it can swap the shape between
    // locked and unlocked without rebuilding the button.
    view->background = disc;
    view->lockSprite = SpriteFactory::Circle(static_cast<int>(ButtonSize));
    view->unlockSprite = Toolkit::ShapeSprites::Star(static_cast<int>(ButtonSize), 8, 0.8f);
    // Created after the disc, and the caption and badge after it, so that later parts lie over
    // earlier ones.
    GiftBox(b, 110.0f);
    Caption(b, "ui_christmas_event_short", "Gifts");
    view->notifyContainer = Notification(b);

    // Progress bar and timer share the place above the button, 24 over its top edge, so the view
    // is expected to show one at a time.
    auto* bar = Place("Progress", b, {0.5f, 1.0f}, {0.0f, 24.0f}, {170.0f, 40.0f});
    Rounded(*bar, 20, Hex(0x173C82, 0.85f))->SetRaycastTarget(false);
    // The inset of 5 leaves a rim of the dark track visible around the fill.
    auto* fill = Fill("Fill", bar->transform(), 5.0f);
    auto* fillImage = fill->gameObject().AddComponent<Image>();
    fillImage->SetColor(Palette::Green);
    // A filled image is cut off horizontally by its fill amount, so progress shows without
    // resizing the rectangle.
    fillImage->SetType(Image::Type::Filled);
    fillImage->SetFillMethod(Image::FillMethod::Horizontal);
    fillImage->SetRaycastTarget(false);
    auto* progress = bar->gameObject().AddComponent<Toolkit::ProgressBarView>();
    progress->fillImage = fillImage;
    progress->progressText = Label(bar->transform(), "0/3", 28, glm::vec4(1.0f));
    view->progressBarView = progress;

    auto* timer = Place("Timer", b, {0.5f, 1.0f}, {0.0f, 24.0f}, {190.0f, 44.0f});
    Rounded(*timer, 22, Hex(0x2D3250, 0.9f))->SetRaycastTarget(false);
    auto* timerView = timer->gameObject().AddComponent<Toolkit::TimerView>();
    timerView->label = Label(timer->transform(), "", 28, glm::vec4(1.0f));
    view->timerView = timerView;

    // Shifted 160 to the left because the button is near the right edge: centred, a 420 wide box
    // would reach 135 past each side of the 150 wide button, more than the 105 the button is set
    // in.
    auto* tip = Place("Tooltip", b, {0.5f, 1.0f}, {-160.0f, 110.0f}, {420.0f, 130.0f});
    Rounded(*tip, 30, Palette::Ink)->SetRaycastTarget(false);
    auto* tooltip = tip->gameObject().AddComponent<Toolkit::TooltipView>();
    // The canvas group lets the whole tooltip, background and text, fade as one.
    tooltip->canvasGroup = tip->gameObject().AddComponent<CanvasGroup>();
    tooltip->root = tip;
    tooltip->text =
        Label(tip->transform(), "", 30, glm::vec4(1.0f), TextAnchor::MiddleCenter, true, HorizontalWrapMode::Wrap);
    view->tooltipView = tooltip;

    // Stands to the left of the button, its sign directed at it, and bounces without a pause,
    // unlike the badge, which rests for 2 seconds between bounces.
    auto* pointer = Place("FirstOpenPointer", b, {0.0f, 0.5f}, {-60.0f, 0.0f}, {90.0f, 90.0f});
    auto* pointerImage = pointer->gameObject().AddComponent<Image>();
    pointerImage->SetSprite(Toolkit::ShapeSprites::PlaySign(90));
    pointerImage->SetColor(Palette::Gold);
    pointerImage->SetRaycastTarget(false);
    auto* bounce = pointer->gameObject().AddComponent<Toolkit::IdleBounce>();
    bounce->duration = 1.8f;
    bounce->multiplier = 0.1f;
    bounce->pause = 0.0f;
    view->firstOpenTutorial = &pointer->gameObject();
}

}  // namespace

void BuildLobbyEventButtons(Transform& area) {
    MarathonButton(area);
    EventButton(area);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Events
