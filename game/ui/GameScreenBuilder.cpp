/*
 * Assembles the game screen's objects and returns pointers to the parts that others need to link.
 * Under the root canvas stand two branches: the in-game view with its canvas group, which holds
 * the buttons, timer, hint and finger, and the internet notice, which stays outside that group so
 * that fading the view leaves it alone. The hint, the finger's image and the notice start hidden
 * and are switched on from elsewhere. The screen's controller is added last, because it subscribes
 * to the buttons when it is enabled.
 */
#include "game/ui/GameScreenBuilder.h"

#include "application/localization/LocalizeText.h"
#include "application/toolkit/PointingFinger.h"
#include "application/toolkit/SafeAreaRectTransform.h"
#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialHint.h"
#include "game/ui/GameUIController.h"
#include "game/ui/TimerComponent.h"

namespace Kestrum::ApplicationState::GameState::UI {
namespace {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Toolkit::ShapeSprites;

/// A round white button with a little house on it.
Button* HomeButton(Transform& parent, float top) {
    // The offset runs down from the top left corner: an inset of 200 puts the button at y = -280.
    // Its left edge is 100 - 64 = 36 units in, the same side margin as the timer's and the shake
    // button's.
    auto* root = Place("HomeButton", parent, {0.0f, 1.0f}, {100.0f, -top - 80.0f}, {128.0f, 128.0f});
    DropShadow(root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {128.0f, 128.0f}, 64, 0.2f, 8.0f);
    auto* base = Fill("Base", root->transform());
    auto* baseImage = Picture(*base, SpriteFactory::Circle(128), Hex(0xD9DEEA));
    // The grey disc is the widest part of the button, so with this one taking raycasts the rim
    // around the face can be pressed too.
    baseImage->SetRaycastTarget(true);
    // Raised by 5 and a little smaller than the base: the top edges meet at 5 + 59 = 64, while 10
    // units of grey show below (-54 against -64) and give the button its thickness.
    auto* face = Place("Face", root->transform(), {0.5f, 0.5f}, {0.0f, 5.0f}, {120.0f, 118.0f});
    auto* faceImage = Picture(*face, SpriteFactory::Circle(120), glm::vec4(1.0f));
    auto* roof = Place("Roof", face->transform(), {0.5f, 0.5f}, {0.0f, 8.0f}, {50.0f, 50.0f});
    Rounded(*roof, 8, Palette::Ink);
    // Turned by 45 degrees, the square becomes a diamond whose upper half is the roof. Its lower
    // corner, at about 8 - 35 = -27, disappears in the house body, which reaches down to -34 and
    // has the same colour.
    roof->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    auto* house = Place("House", face->transform(), {0.5f, 0.5f}, {0.0f, -14.0f}, {50.0f, 40.0f});
    Rounded(*house, 6, Palette::Ink);
    auto* door = Place("Door", face->transform(), {0.5f, 0.5f}, {0.0f, -20.0f}, {16.0f, 26.0f});
    Rounded(*door, 4, glm::vec4(1.0f));
    auto* button = root->gameObject().AddComponent<Button>();
    // Only the face takes the pressed tint; the base and the icon keep their colours.
    button->SetTargetGraphic(faceImage);
    button->colors.pressedColor = glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    return button;
}

/// A round button in the bottom right corner with two bricks rocking on it: shakes the box.
Button* ShakeButton(Transform& parent) {
    auto* root = Place("ShakeButton", parent, {1.0f, 0.0f}, {-96.0f, 96.0f}, {120.0f, 120.0f});
    DropShadow(root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f}, 60, 0.2f, 8.0f);
    auto* face = Fill("Face", root->transform());
    auto* faceImage = Picture(*face, SpriteFactory::Circle(120), glm::vec4(1.0f));
    faceImage->SetRaycastTarget(true);
    // Each pair is a brick's offset and its tilt in degrees. The tilts go opposite ways, which
    // makes the bricks look shaken.
    for (const auto& [offset, angle] :
         {std::pair{glm::vec2(-14.0f, -10.0f), -14.0f}, std::pair{glm::vec2(16.0f, 14.0f), 12.0f}}) {
        auto* brick = Place("Brick", face->transform(), {0.5f, 0.5f}, offset, {44.0f, 30.0f});
        Rounded(*brick, 6, Palette::Orange);
        brick->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
    // One upright bar on each side of the bricks, at x = -42 and x = 42, still inside the face's
    // radius of 60.
    for (float side : {-1.0f, 1.0f}) {
        auto* wave = Place("Wave", face->transform(), {0.5f, 0.5f}, {side * 42.0f, 0.0f}, {7.0f, 40.0f});
        Rounded(*wave, 3, Palette::Ink);
    }
    auto* button = root->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(faceImage);
    button->colors.pressedColor = glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    return button;
}

/// The pill at the top right with a little clock and the running time.
Text* TimerPill(Transform& parent, float top) {
    // Centred at the same height as the home button, so the two line up for any inset. Half the
    // width is 150, which leaves the right edge 186 - 150 = 36 units from the side.
    auto* pill = Place("Timer", parent, {1.0f, 1.0f}, {-186.0f, -top - 80.0f}, {300.0f, 100.0f});
    DropShadow(pill->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f}, 50, 0.16f, 8.0f);
    Rounded(*Fill("Face", pill->transform()), 50, Hex(0xFFFFFF, 0.95f));
    auto* clock = Place("Clock", pill->transform(), {0.0f, 0.5f}, {58.0f, 0.0f}, {58.0f, 58.0f});
    Picture(*clock, ShapeSprites::Ring(58, 7.0f), Palette::Orange);
    // Both hands begin 2 units behind the clock's centre, this one reaching up to 18 and the next
    // one right to 14, so that they join in a corner and show three o'clock.
    auto* hand = Place("Hand", clock->transform(), {0.5f, 0.5f}, {0.0f, 8.0f}, {7.0f, 20.0f});
    Rounded(*hand, 3, Palette::Orange);
    auto* hand2 = Place("Hand", clock->transform(), {0.5f, 0.5f}, {6.0f, 0.0f}, {16.0f, 7.0f});
    Rounded(*hand2, 3, Palette::Orange);
    auto* value = Place("Value", pill->transform(), {0.5f, 0.5f}, {28.0f, 0.0f}, {200.0f, 100.0f});
    return Label(value->transform(), "00:00", 50, Palette::Ink);
}

}  // namespace

GameScreen BuildGameScreen(int sortingOrder, float topInset) {
    GameScreen screen;
    auto* root = GameObject::Create("GameScreen");
    screen.root = root;
    ScreenCanvas(*root, sortingOrder);

    auto* hud = Fill("GameView", root->transform());
    screen.gameCanvasGroup = hud->gameObject().AddComponent<CanvasGroup>();
    Transform& h = hud->transform();
    // The buttons and the timer hang on this rect, so their corner anchors follow the safe area;
    // the hint and the finger are placed on the full view instead.
    auto* safe = Fill("SafeArea", h);
    safe->gameObject().AddComponent<Toolkit::SafeAreaRectTransform>()->Apply();

    screen.lobbyButton = HomeButton(safe->transform(), topInset);
    screen.shakeButton = ShakeButton(safe->transform());
    screen.timer = hud->gameObject().AddComponent<TimerComponent>();
    screen.timer->textTimer = TimerPill(safe->transform(), topInset);

    // The tutorial's hint just above the box, and its finger over everything of the screen.
    auto* hint = Place("TutorialHint", h, {0.5f, 0.47f}, {0.0f, 0.0f}, {900.0f, 110.0f});
    DropShadow(hint->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 110.0f}, 55, 0.2f, 8.0f);
    Rounded(*Fill("Face", hint->transform()), 55, Hex(0x2D3250, 0.86f));
    auto* hintText = Label(Fill("Text", hint->transform(), 24.0f)->transform(), "", 42, glm::vec4(1.0f));
    FitToBox(*hintText);
    auto* localize = hintText->gameObject().AddComponent<Infrastructure::Localization::LocalizeText>();
    screen.tutorialHint = hint->gameObject().AddComponent<Features::Tutorial::TutorialHint>();
    // The hint gets the localizing component and not the label, which is why the label can start
    // empty.
    screen.tutorialHint->text = localize;
    hint->gameObject().SetActive(false);

    // Later siblings are drawn over earlier ones, so the finger has to be created after the rest
    // of the view.
    auto* fingerRoot = RectTransform::Create("TutorialFinger", &h);
    fingerRoot->SetSizeDelta({10.0f, 10.0f});
    screen.tutorialFinger = fingerRoot->gameObject().AddComponent<Features::Tutorial::TutorialFinger>();
    GameObject* fingerImage = Toolkit::PointingFinger(fingerRoot->transform());
    // Only the image is hidden. The object carrying TutorialFinger stays active, so the component
    // keeps running and can bring the image back.
    fingerImage->SetActive(false);
    screen.tutorialFinger->finger = fingerImage;

    // The notice when play needs the internet: its button leaves without saving.
    auto* notice = Fill("InternetOff", root->transform());
    // A child of the root and not of the view, created after it: the notice covers the view, and
    // its full-size image keeps presses from the buttons below.
    auto* dim = notice->gameObject().AddComponent<Image>();
    dim->SetColor(Hex(0x141B3A, 0.62f));
    DropShadow(notice->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 560.0f}, 56, 0.3f, 14.0f);
    auto* card = Place("Card", notice->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 560.0f});
    Rounded(*card, 56, glm::vec4(1.0f));
    Transform& c = card->transform();
    Localize(*Label(Place("Title", c, {0.5f, 1.0f}, {0.0f, -90.0f}, {780.0f, 90.0f})->transform(), "No connection", 60,
                    Palette::Ink),
             "ui_no_internet_title");
    auto* text = Label(Place("Text", c, {0.5f, 1.0f}, {0.0f, -220.0f}, {760.0f, 140.0f})->transform(),
                       "Please check your internet connection and try again.", 38, Palette::MutedInk,
                       TextAnchor::MiddleCenter, false);
    // The message is a whole sentence whose length changes with the language, so it may break into
    // lines within the 760 units.
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    Localize(*text, "ui_no_internet_description");
    RectTransform* face = nullptr;
    // Writes the button's raised part into face, which is null until then; the caption is attached
    // to that part, so this call has to come first.
    screen.continueButton = ChunkyButton("ContinueButton", c, {0.5f, 0.0f}, {0.0f, 120.0f}, {560.0f, 160.0f},
                                         Palette::Green, Palette::GreenDeep, &face);
    Localize(ShadedLabel(face->transform(), "Back to menu", 52, glm::vec4(1.0f), Hex(0x1F7A36, 0.55f), 4.0f),
             "ui_to_lobby");
    notice->gameObject().SetActive(false);
    screen.internetOffObject = &notice->gameObject();

    // Set up while disabled, so that enabling it wires the buttons.
    screen.controller = root->AddComponent<GameUIController>();
    screen.controller->SetEnabled(false);
    screen.controller->timer = screen.timer;
    screen.controller->lobbyButton = screen.lobbyButton;
    screen.controller->continueButton = screen.continueButton;
    screen.controller->shakeButton = screen.shakeButton;
    screen.controller->gameCanvasGroup = screen.gameCanvasGroup;
    // Runs OnEnable with the buttons in place. It skips a button that is not set, so one assigned
    // after this line would have no click handler until the controller is enabled again.
    screen.controller->SetEnabled(true);
    return screen;
}

}  // namespace Kestrum::ApplicationState::GameState::UI
