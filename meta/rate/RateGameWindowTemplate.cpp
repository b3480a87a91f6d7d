/*
 * Builds the rate prompt's object tree in code and wraps the builder in a shared template. The
 * builder adds the window component first, then creates the stars and buttons under one content
 * object and stores each in the window's settings. It attaches no click handlers: the window
 * subscribes to these buttons when it is shown.
 */
#include "meta/rate/RateGameWindowTemplate.h"

#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/UiKit.h"
#include "application/windows/WindowFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/rate/RateGameWindow.h"

namespace Kestrum::Meta::Rate {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;

namespace {

void BuildRateWindow(GameObject& root) {
    using Infrastructure::Windows::BuildWindowFrame;
    auto frame = BuildWindowFrame(root, {900.0f, 980.0f});
    auto* window = root.AddComponent<RateGameWindow>();
    window->AttachFrame(frame);
    Transform& card = frame.card->transform();
    auto* content = Fill("Content", card);
    // The stars, both rate buttons and the later button are all placed under this object, so the
    // window can switch their input off and on through one group.
    window->_contentGroup = content->gameObject().AddComponent<CanvasGroup>();
    Transform& c = content->transform();
    Infrastructure::Windows::WindowTitle(frame, "ui_rate_title", "Do you like the game?");
    auto* text =
        Label(Place("Description", c, {0.5f, 1.0f}, {0.0f, -230.0f}, {760.0f, 130.0f})->transform(),
              "Rate us in the store, it helps us a lot!", 40, Palette::MutedInk, TextAnchor::MiddleCenter, false);
    Localize(*text, "ui_rate_description");

    // Five stars in a row; each is a button that selects its rating.
    const auto sprite = Toolkit::ShapeSprites::Star(160, 5, 0.5f);
    for (int i = 0; i < 5; ++i) {
        // Centres run from -320 to 320 in steps of 160, symmetric about the middle: the third star
        // (i = 2) sits at 0. At 140 wide, neighbours are 20 apart and the row spans 780.
        auto* rt = Place("Star" + std::to_string(i + 1), c, {0.5f, 0.5f},
                         {-320.0f + 160.0f * static_cast<float>(i), 10.0f}, {140.0f, 140.0f});
        auto* image = rt->gameObject().AddComponent<Image>();
        auto* star = rt->gameObject().AddComponent<Star>();
        star->image = image;
        star->imageFilled = sprite;
        star->imageEmpty = sprite;
        // The order must match the place in _starList: a click passes starOrder as the count, and
        // the window fills that many entries from the front. The star at index 2 has order 3, so
        // clicking it fills indexes 0 to 2.
        star->starOrder = i + 1;
        // One shape: the tint tells filled from empty.
        star->filledColor = Palette::Gold;
        star->emptyColor = Palette::Track;
        image->SetSprite(sprite);
        image->SetColor(star->emptyColor);
        auto* button = rt->gameObject().AddComponent<Button>();
        button->SetTargetGraphic(image);
        button->colors.normalColor = glm::vec4(1.0f);
        window->_starList.emplace_back(star);
    }

    // Receives the face of each button in turn; the label is added to it before the second call
    // overwrites the pointer.
    RectTransform* face = nullptr;
    auto* rate = ChunkyButton("RateButton", c, {0.5f, 0.0f}, {0.0f, 250.0f}, {520.0f, 160.0f}, Palette::Green,
                              Palette::GreenDeep, &face);
    Localize(ShadedLabel(face->transform(), "Rate", 56, glm::vec4(1.0f), Hex(0x1F7A36, 0.55f), 4.0f), "ui_rate_now");
    window->_enabledRateButton = &rate->gameObject();
    // Same place and size as the enabled button, so the two look like one button changing state.
    // SetSelectedStars keeps just one of them active.
    auto* disabled = ChunkyButton("RateButtonDisabled", c, {0.5f, 0.0f}, {0.0f, 250.0f}, {520.0f, 160.0f},
                                  Hex(0xC9CFDD), Hex(0xA9B0C2), &face);
    disabled->SetInteractable(false);
    Localize(ShadedLabel(face->transform(), "Rate", 56, glm::vec4(1.0f), Hex(0x8A90A8, 0.55f), 4.0f), "ui_rate_now");
    window->_disabledRateButton = &disabled->gameObject();

    auto* later = Place("LaterButton", c, {0.5f, 0.0f}, {0.0f, 90.0f}, {360.0f, 80.0f});
    // The later button is only text to the eye; this fully transparent image is its target graphic
    // and covers the whole 360 by 80 area.
    auto* hit = later->gameObject().AddComponent<Image>();
    hit->SetColor(glm::vec4(0.0f));
    Localize(*Label(later->transform(), "Later", 40, Palette::MutedInk), "ui_later");
    auto* laterButton = later->gameObject().AddComponent<Button>();
    laterButton->SetTargetGraphic(hit);
    window->laterButton = laterButton;
}

}  // namespace

std::shared_ptr<const Template> RateGameWindowTemplate() {
    // Made on the first call and kept for the rest of the run, so all callers share one template.
    static auto source = std::make_shared<const Template>("RateGameWindow", BuildRateWindow);
    return source;
}

}  // namespace Kestrum::Meta::Rate
