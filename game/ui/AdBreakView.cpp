/*
 * Puts a dimmed card with a countdown and a start button on its own canvas and keeps the number
 * current while the card is visible. Build makes the objects and leaves the root inactive; the
 * caller then assigns the controller. Activating the root runs OnEnable, which notes the opening
 * time and subscribes the button, and Update redraws the number until the window is hidden. The
 * view only displays the wait: reaching zero starts nothing here, while a press goes to the
 * controller's StartAd.
 */
#include "game/ui/AdBreakView.h"

#include <cmath>

#include "application/localization/LocalizationManager.h"
#include "application/toolkit/UiKit.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controller/GameController.h"

namespace Kestrum::ApplicationState::GameState::UI {

using namespace Toolkit::UiKit;
using Infrastructure::Localization::LocalizationManager;

AdBreakView* AdBreakView::Build(int sortingOrder) {
    auto* root = Engine::GameObject::Create("AdBreakWindow");
    ScreenCanvas(*root, sortingOrder);
    auto* dim = Fill("Backdrop", root->transform());
    auto* dimImage = dim->gameObject().AddComponent<Engine::Image>();
    dimImage->SetColor(Hex(0x141B3A, 0.62f));  // takes the presses meant for the bricks behind
    DropShadow(dim->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 600.0f}, 56, 0.3f, 14.0f);
    auto* card = Place("Card", dim->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 600.0f});
    Rounded(*card, 56, glm::vec4(1.0f));
    Engine::Transform& c = card->transform();
    Localize(*Label(Place("Title", c, {0.5f, 1.0f}, {0.0f, -90.0f}, {760.0f, 90.0f})->transform(), "Ad break", 64,
                    Palette::Ink),
             "ui_ad_break_title");
    auto* text = Label(Place("Text", c, {0.5f, 1.0f}, {0.0f, -200.0f}, {760.0f, 110.0f})->transform(),
                       "A short ad is coming up.", 40, Palette::MutedInk, Engine::TextAnchor::MiddleCenter, false);
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
    Localize(*text, "ui_ad_break_description");
    auto* countdown = Label(Place("Countdown", c, {0.5f, 1.0f}, {0.0f, -300.0f}, {760.0f, 70.0f})->transform(), "", 40,
                            Palette::OrangeDeep);
    Engine::RectTransform* face = nullptr;
    auto* start = ChunkyButton("StartButton", c, {0.5f, 0.0f}, {0.0f, 120.0f}, {520.0f, 150.0f}, Palette::Green,
                               Palette::GreenDeep, &face);
    Localize(ShadedLabel(face->transform(), "Start now", 54, glm::vec4(1.0f), Hex(0x1F7A36, 0.55f), 4.0f),
             "ui_ad_break_start");

    // Deactivated before the component is added, so that OnEnable first runs when the window is
    // shown, with startButton and countdown already set. Run earlier, it would find no button to
    // subscribe to.
    root->SetActive(false);
    auto* view = root->AddComponent<AdBreakView>();
    view->startButton = start;
    view->countdown = countdown;
    return view;
}

void AdBreakView::OnEnable() {
    _openedAt = Engine::Time::time();
    if (auto* button = startButton.Get())
        button->onClick.Subscribe(this, [this] {
            if (auto* game = controller.Get()) game->StartAd();
        });
    // Fills the label right away instead of leaving the last opening's number up until Update.
    Refresh();
}

void AdBreakView::OnDisable() {
    if (auto* button = startButton.Get()) button->onClick.Unsubscribe(this);
}

void AdBreakView::Update() { Refresh(); }

void AdBreakView::Refresh() {
    auto* label = countdown.Get();
    auto* game = controller.Get();
    if (!label || !game) return;
    const double left = game->AdBreakWindowShowTimeout() - (Engine::Time::time() - _openedAt);
    // Rounds up, so a part of a second still counts as one: with a timeout of 3 and 0.7 s passed,
    // left is 2.3 and the label says 3. After the wait left turns negative and max holds the
    // number at 0.
    const int seconds = std::max(0, static_cast<int>(std::ceil(left)));
    const std::string pattern =
        LocalizationManager::IsInitialized() ? LocalizationManager::Localize("ui_ad_break_countdown") : "Starts in {0}";
    label->SetText(Engine::Format(pattern, seconds));
}

}  // namespace Kestrum::ApplicationState::GameState::UI
