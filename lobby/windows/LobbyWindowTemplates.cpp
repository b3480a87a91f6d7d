/*
 * Builds the settings window and the video loading window as object trees in code, wrapped in
 * templates. Each build function makes a frame, adds the window component, attaches the frame and
 * then creates the controls with the small helpers above it. The controls are stored in the window
 * component's fields, which is how the window finds them when it is shown. Values and listeners
 * are not set here; the windows' OnShow methods do that.
 */
#include "lobby/windows/LobbyWindowTemplates.h"

#include "application/localization/LocalizeText.h"
#include "application/settings/ExternalLinks.h"
#include "application/toolkit/UiKit.h"
#include "application/windows/WindowFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/builders/LobbyBuilderKit.h"
#include "lobby/windows/AdsLoadingWindow.h"
#include "lobby/windows/SettingsUI.h"
#include "lobby/windows/ToggleSwitchView.h"

namespace Kestrum::ApplicationState::LobbyState::Windows {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Infrastructure::Windows::BuildWindowFrame;
using Infrastructure::Windows::WindowFrame;

namespace {

const glm::vec4 Blue = Hex(0x3D8BFF);
constexpr float RowHeight = 132.0f;
constexpr float RowWidth = 780.0f;

/// A row of the settings card, `index` rows below the title; the caption on its left.
RectTransform* Row(Transform& card, int index, const char* key, const char* fallback) {
    // Offsets count down from the card's top middle, one RowHeight per row: row 0 is at -250 and
    // row 6 at -250 - 6 * 132 = -1042.
    auto* row = Place(std::string(key) + "Row", card, {0.5f, 1.0f},
                      {0.0f, -250.0f - RowHeight * static_cast<float>(index)}, {RowWidth, RowHeight});
    // The caption's 380 and the volume slider's 400 add up to the 780 of RowWidth, so widening
    // either one makes them overlap.
    auto* caption = Place("Caption", row->transform(), {0.0f, 0.5f}, {190.0f, 0.0f}, {380.0f, RowHeight});
    Localize(*Label(caption->transform(), fallback, 44, Palette::Ink, TextAnchor::MiddleLeft), key);
    return row;
}

// The parts are nested so that the slider can move them: the fill lies in an area over the track,
// and the handle in a second area of the same size. Ring and knob are children of the handle and
// travel with it.
Slider* VolumeSlider(RectTransform& row) {
    auto* area = Place("Slider", row.transform(), {1.0f, 0.5f}, {-200.0f, 0.0f}, {400.0f, 96.0f});
    auto* slider = area->gameObject().AddComponent<Slider>();
    auto* track = RectTransform::Create("Track", &area->transform());
    track->SetAnchors({0, 0.5f}, {1, 0.5f});
    // The track is stretched across the 400 wide area, so -40 leaves it 360 wide, while 24 is its
    // plain height. The corner radius of 12 is half of that, which makes the ends round.
    track->SetSizeDelta({-40, 24});
    track->SetAnchoredPosition({0, 0});
    Rounded(*track, 12, Palette::Track);
    auto* fill = Fill("Fill", Fill("FillArea", track->transform())->transform());
    Rounded(*fill, 12, Blue);
    auto* handleArea = Fill("HandleArea", track->transform());
    auto* handle = RectTransform::Create("Handle", &handleArea->transform());
    // With the handle stretched over the height of its area, the track's 24 is added to this
    // value: 24 + 44 gives a height of 68.
    handle->SetSizeDelta({68, 68 - 24});
    auto* ring = Place("Ring", handle->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f});
    auto* ringImage = ring->gameObject().AddComponent<Image>();
    ringImage->SetSprite(SpriteFactory::Circle(76));
    ringImage->SetColor(Blue);
    auto* knob = Place("Knob", ring->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {54.0f, 54.0f});
    auto* knobImage = knob->gameObject().AddComponent<Image>();
    knobImage->SetSprite(SpriteFactory::Circle(54));
    knobImage->SetColor(glm::vec4(1.0f));
    // The knob covers the middle of the ring. Kept out of raycasts, it lets the pointer reach the
    // ring, which is the slider's target graphic.
    knobImage->SetRaycastTarget(false);
    slider->SetTargetGraphic(ringImage);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    return slider;
}

// The Toggle holds the on or off state, and its own transition is turned off. ToggleSwitchView
// receives the track, the knob, both colours and the travel instead, so the look of the switch is
// set through that component.
Toggle* Switch(RectTransform& row) {
    auto* area = Place("Switch", row.transform(), {1.0f, 0.5f}, {-70.0f, 0.0f}, {140.0f, 76.0f});
    auto* track = area->gameObject().AddComponent<Image>();
    track->SetSprite(SpriteFactory::RoundedRect(38));
    track->SetType(Image::Type::Sliced);
    auto* knob = Place("Knob", area->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});
    auto* knobImage = knob->gameObject().AddComponent<Image>();
    knobImage->SetSprite(SpriteFactory::Circle(60));
    knobImage->SetColor(glm::vec4(1.0f));
    knobImage->SetRaycastTarget(false);
    auto* toggle = area->gameObject().AddComponent<Toggle>();
    toggle->SetTargetGraphic(track);
    toggle->toggleTransition = Toggle::ToggleTransition::None;
    auto* view = area->gameObject().AddComponent<ToggleSwitchView>();
    view->toggle = toggle;
    view->track = track;
    view->knob = knob;
    view->onColor = Palette::Green;
    view->offColor = Hex(0xC9CFDD);
    // Taken as the shift from the middle to either side, 32 leaves 70 - 30 - 32 = 8 between knob
    // and track end, equal to the 8 above and below the knob.
    view->travel = 32.0f;
    return toggle;
}

/// A round button with an arrow sign, pointing right or left.
Button* StepButton(Transform& parent, const char* name, glm::vec2 offset, bool right) {
    auto* root = Place(name, parent, {0.5f, 0.5f}, offset, {96.0f, 96.0f});
    auto* disc = root->gameObject().AddComponent<Image>();
    disc->SetSprite(SpriteFactory::Circle(96));
    disc->SetColor(Blue);
    auto* sign = Label(root->transform(), right ? ">" : "<", 54, glm::vec4(1.0f));
    sign->gameObject().SetName("Sign");
    auto* button = root->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(disc);
    Builders::ClickSound(*button);
    return button;
}

/// A text that is a button (the legal pages).
Button* TextButton(Transform& parent, const char* key, const char* fallback, glm::vec2 anchor, glm::vec2 offset) {
    auto* root = Place(std::string(key), parent, anchor, offset, {360.0f, 80.0f});
    auto* hit = root->gameObject().AddComponent<Image>();
    // The image is fully transparent: it gives the button a target graphic of 360 by 80, larger
    // than the letters, without showing anything.
    hit->SetColor(glm::vec4(0.0f));
    Localize(*Label(root->transform(), fallback, 36, Blue), key);
    auto* button = root->gameObject().AddComponent<Button>();
    button->SetTargetGraphic(hit);
    return button;
}

void BuildSettingsWindow(GameObject& root) {
    // The height has to hold seven rows, the last at -1042, as well as the links 90 above the
    // bottom edge. Another row would come at -1174, so check the height when adding one.
    WindowFrame frame = BuildWindowFrame(root, {920.0f, 1382.0f});
    auto* window = root.AddComponent<SettingsUI>();
    window->AttachFrame(frame);
    Infrastructure::Windows::WindowTitle(frame, "ui_settings", "Settings");
    window->closeButton = Infrastructure::Windows::WindowCloseButton(frame);
    Builders::ClickSound(*window->closeButton);
    Transform& card = frame.card->transform();

    window->musicSlider = VolumeSlider(*Row(card, 0, "ui_music", "Music"));
    window->soundSlider = VolumeSlider(*Row(card, 1, "ui_sound", "Sound effects"));
    window->shakeToggle = Switch(*Row(card, 2, "ui_shake", "Shake to move bricks"));
    window->gravityToggle = Switch(*Row(card, 3, "ui_gravity", "Gravity"));
    window->antiAliasingToggle = Switch(*Row(card, 4, "ui_anti_aliasing", "Smooth edges"));
    window->colorSymbolsToggle = Switch(*Row(card, 5, "ui_color_symbols", "Colour symbols"));

    RectTransform* language = Row(card, 6, "ui_language", "Language");
    auto* picker = Place("Picker", language->transform(), {1.0f, 0.5f}, {-200.0f, 0.0f}, {400.0f, 100.0f});
    Rounded(*picker, 50, Palette::Track);
    // Half of the 400 wide picker less half of the 96 wide disc is 152, which sets each disc flush
    // with an end. The title's 200 fits between them with 4 to spare on each side.
    window->previousLanguageButton = StepButton(picker->transform(), "PreviousLanguage", {-152.0f, 0.0f}, false);
    window->nextLanguageButton = StepButton(picker->transform(), "NextLanguage", {152.0f, 0.0f}, true);
    auto* title = Place("Language", picker->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    // A placeholder; SettingsUI::OnShow replaces it with the title of the current language.
    window->languageLabel = Label(title->transform(), "English", 38, Palette::Ink);

    // The addresses are read when the window is built and kept in its fields, where the button
    // listeners find them.
    const auto links = Infrastructure::Settings::ExternalLinks::Load();
    window->privacyUrl = links.privacyPolicy;
    window->termsUrl = links.termsOfUse;
    // At -200 and 200 with a width of 360 each, the two links leave a gap of 40 in the middle.
    window->privacyButton = TextButton(card, "ui_privacy_policy", "Privacy policy", {0.5f, 0.0f}, {-200.0f, 90.0f});
    window->termsButton = TextButton(card, "ui_terms_of_use", "Terms of use", {0.5f, 0.0f}, {200.0f, 90.0f});
}

void BuildAdsLoadingWindow(GameObject& root) {
    WindowFrame frame = BuildWindowFrame(root, {860.0f, 720.0f});
    auto* window = root.AddComponent<AdsLoadingWindow>();
    window->AttachFrame(frame);
    Transform& card = frame.card->transform();
    // The header band behind the title.
    auto* band = Place("Header", card, {0.5f, 1.0f}, {0.0f, -90.0f}, {860.0f, 180.0f});
    Rounded(*band, 56, Hex(0x9A6BFF));
    auto* title = Label(Place("Title", band->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 120.0f})->transform(),
                        "Loading video", 60, glm::vec4(1.0f));
    Localize(*title, "ui_ads_loading_title");
    auto* text = Label(Place("Description", card, {0.5f, 0.5f}, {0.0f, 20.0f}, {720.0f, 160.0f})->transform(),
                       "The video will start in a moment.", 40, Palette::MutedInk, TextAnchor::MiddleCenter, false);
    Localize(*text, "ui_ads_loading_description");
    // ChunkyButton hands back the button's face through its last argument, and the label is placed
    // on that face.
    RectTransform* face = nullptr;
    window->cancelButton = ChunkyButton("CancelButton", card, {0.5f, 0.0f}, {0.0f, 130.0f}, {460.0f, 150.0f},
                                        Palette::Orange, Palette::OrangeDeep, &face);
    Builders::ClickSound(*window->cancelButton);
    // The text matches the default waitAdLoadTimeout and is overwritten when the countdown starts.
    // The LocalizeText gets no key here because the window sets one only after the countdown.
    auto* label = Label(face->transform(), "15", 54, glm::vec4(1.0f));
    window->cancelLabel = label->gameObject().AddComponent<Infrastructure::Localization::LocalizeText>();
}

}  // namespace

// The template is created on the first call and shared by later ones; initialization of a local
// static is thread-safe in C++.
std::shared_ptr<const Template> SettingsWindowTemplate() {
    static auto source = std::make_shared<const Template>("SettingsWindow", BuildSettingsWindow);
    return source;
}

std::shared_ptr<const Template> AdsLoadingWindowTemplate() {
    static auto source = std::make_shared<const Template>("AdsLoadingWindow", BuildAdsLoadingWindow);
    return source;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Windows
