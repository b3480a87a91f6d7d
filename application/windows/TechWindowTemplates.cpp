/*
 * Builds the canvas and the no-internet notice of the technical windows in code and lists both in
 * the template catalogue. TechWindowService later finds them there by name and instantiates the
 * notice under the canvas. The notice is layered from back to front: a gradient that takes the
 * presses, then a safe-area container with the picture, texts and button.
 */
#include "application/windows/TechWindowTemplates.h"

#include "application/assets/TemplateCatalogue.h"
#include "application/toolkit/CanvasDeviceScaler.h"
#include "application/toolkit/SafeAreaRectTransform.h"
#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/UiKit.h"
#include "application/windows/BaseTechWindow.h"
#include "application/windows/TechWindowService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

namespace Kestrum::Infrastructure::Windows {

using namespace Toolkit::UiKit;
using namespace Kestrum::Engine;

namespace {

/// A picture of a signal that does not get through: the waves of a wireless symbol over a dot,
/// struck through.
void NoSignalPicture(Transform& parent) {
    auto* disc = Place("Picture", parent, {0.5f, 1.0f}, {0.0f, -470.0f}, {420.0f, 420.0f});
    auto* discImage = disc->gameObject().AddComponent<Image>();
    discImage->SetSprite(SpriteFactory::Circle(420));
    discImage->SetColor(Hex(0xFFE7C2));
    // The picture's parts take no presses; those fall to the background, which does.
    discImage->SetRaycastTarget(false);
    Transform& d = disc->transform();
    // The waves are the upper halves of three rings, clipped at their common centre.
    auto* waves = Place("Waves", d, {0.5f, 0.5f}, {0.0f, -60.0f}, {300.0f, 160.0f});
    // The pivot moves to the bottom edge, then the position is set again, so that edge lies at
    // -60, where the dot is centred.
    waves->SetPivot({0.5f, 0.0f});
    waves->SetAnchoredPosition({0.0f, -60.0f});
    waves->gameObject().AddComponent<RectMask2D>();
    for (int i = 0; i < 3; ++i) {
        // Sizes 120, 210 and 300: the largest ring has a radius of 150 and fits the 160 high mask.
        const float size = 120.0f + 90.0f * static_cast<float>(i);
        // Anchored to the middle of the mask's bottom edge, so the rings share one centre and the
        // mask cuts off their lower halves.
        auto* ring = Place("Wave" + std::to_string(i), waves->transform(), {0.5f, 0.0f}, {0.0f, 0.0f}, {size, size});
        auto* ringImage = ring->gameObject().AddComponent<Image>();
        ringImage->SetSprite(Toolkit::ShapeSprites::Ring(static_cast<int>(size), 22.0f));
        ringImage->SetColor(Palette::OrangeDeep);
        ringImage->SetRaycastTarget(false);
    }
    auto* dot = Place("Dot", d, {0.5f, 0.5f}, {0.0f, -60.0f}, {54.0f, 54.0f});
    auto* dotImage = dot->gameObject().AddComponent<Image>();
    dotImage->SetSprite(SpriteFactory::Circle(54));
    dotImage->SetColor(Palette::OrangeDeep);
    dotImage->SetRaycastTarget(false);
    auto* strike = Place("Strike", d, {0.5f, 0.5f}, {0.0f, 10.0f}, {330.0f, 26.0f});
    strike->transform().SetLocalEulerAngles({0.0f, 0.0f, -40.0f});
    Rounded(*strike, 13, Hex(0xE5484D));
}

void BuildNoInternetWindow(GameObject& root) {
    auto& rect = RectTransform::Of(root);
    // Anchors at opposite corners with a zero size delta make the root match its parent's size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    root.AddComponent<CanvasGroup>();
    // Has to sit on the root: the service looks for the window component there and destroys a copy
    // without one.
    auto* window = root.AddComponent<NoInternetTechWindow>();

    // The whole screen: nothing behind the notice takes a press.
    auto* background = Fill("Background", root.transform());
    auto* gradient = background->gameObject().AddComponent<RawImage>();
    gradient->SetTexture(SpriteFactory::VerticalGradient(Hex(0xFFFFFF), Hex(0xFFF3DC)));
    gradient->SetRaycastTarget(true);

    // Only the contents keep to the safe area; the background is a sibling, so it still reaches
    // the screen's edges.
    auto* safe = Fill("SafeArea", root.transform());
    safe->gameObject().AddComponent<Toolkit::SafeAreaRectTransform>();
    Transform& s = safe->transform();
    NoSignalPicture(s);

    auto* title = Label(Place("Title", s, {0.5f, 0.5f}, {0.0f, 120.0f}, {900.0f, 130.0f})->transform(), "No connection",
                        76, Palette::Ink);
    // A longer translation shrinks to fit its box, from 76 down to 36.
    title->SetResizeTextForBestFit(true);
    title->SetResizeTextMinSize(36);
    title->SetResizeTextMaxSize(76);
    Localize(*title, "ui_no_internet_title");

    auto* text = Label(Place("Text", s, {0.5f, 0.5f}, {0.0f, -60.0f}, {860.0f, 200.0f})->transform(),
                       "Please check your internet connection and try again.", 46, Palette::MutedInk,
                       TextAnchor::MiddleCenter, false);
    // The advice may break into lines within its 860 width, and best fit then shrinks it if the
    // lines do not fit the height.
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(24);
    text->SetResizeTextMaxSize(46);
    Localize(*text, "ui_no_internet_description");

    // Filled in by ChunkyButton; the label is put on this face rather than on the button's root.
    RectTransform* face = nullptr;
    window->closeButton = ChunkyButton("CloseButton", s, {0.5f, 0.5f}, {0.0f, -330.0f}, {600.0f, 170.0f},
                                       Palette::Green, Palette::GreenDeep, &face);
    auto label = ShadedLabel(face->transform(), "OK", 60, glm::vec4(1.0f), Hex(0x1F7A36, 0.55f), 4.0f);
    Localize(label, "ui_ok");
}

}  // namespace

std::shared_ptr<const Template> TechWindowCanvasTemplate() {
    // A function-local static: the template is made on the first call, and later calls share the
    // same one.
    static const auto canvas = std::make_shared<const Template>(TechWindowCanvasTemplateName, [](GameObject& root) {
        ScreenCanvas(root, TechWindowService::CanvasSortingOrder);
        root.AddComponent<Toolkit::CanvasDeviceScaler>();
    });
    return canvas;
}

std::shared_ptr<const Template> NoInternetTechWindowTemplate() {
    static const auto window =
        std::make_shared<const Template>(NoInternetTechWindowTemplateName, BuildNoInternetWindow);
    return window;
}

// Must run before TechWindowService is constructed: it looks the names up once, in its
// constructor, and does not try again.
void RegisterTechWindowTemplates() {
    Assets::TemplateCatalogue::Register(TechWindowCanvasTemplateName, TechWindowCanvasTemplate());
    Assets::TemplateCatalogue::Register(NoInternetTechWindowTemplateName, NoInternetTechWindowTemplate());
}

}  // namespace Kestrum::Infrastructure::Windows
