/*
 * Builds the two looks of the navigation bar from shared helpers. Band makes the full-screen root,
 * the safe area and the coloured strip; then each entry gets a Slot in the strip with an icon, a
 * label and a button component. The finished button components are collected in the
 * NavigationBarView on the root, which is how the bar reaches them. The looks differ in how
 * selection is shown: variant A hands over a mark object, variant B a pair of sprites with the
 * icon and label.
 */
#include "lobby/builders/NavigationBarBuilder.h"

#include "application/toolkit/SafeAreaRectTransform.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "lobby/builders/LobbyBuilderKit.h"
#include "lobby/builders/LobbyIcons.h"
#include "lobby/navigation/NavigationBarView.h"
#include "lobby/navigation/NavigationButtonVariantA.h"
#include "lobby/navigation/NavigationButtonVariantB.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Navigation::LobbyScreenType;

namespace {

// Height of the band above the safe area's lower edge; the coloured fill reaches further down than
// this.
constexpr float BarHeight = 210.0f;

// One button of the bar: `name` becomes the slot's object name, `key` goes to Localize and
// `fallback` is the text the label is created with.
struct Entry {
    LobbyScreenType screen;
    const char* name;
    const char* key;
    const char* fallback;
};
// The order here is the order from left to right. Slot's halves and both builders' loops count on
// exactly two entries, so a third needs changes there too.
const Entry Entries[] = {{LobbyScreenType::Lobby, "HomeButton", "ui_nav_lobby", "Home"},
                         {LobbyScreenType::Shop, "ShopButton", "ui_nav_shop", "Shop"}};

/// The bar's band along the bottom of the safe area, reaching down behind the system bar; answers
/// the band's rect and the bar component on the root.
RectTransform* Band(Transform* parent, const char* name, const glm::vec4& color, const glm::vec4& edge,
                    Navigation::NavigationBarView*& bar, GameObject*& rootOut) {
    auto* root = FillRoot(name, parent);
    rootOut = &root->gameObject();
    auto* safe = Fill("SafeArea", root->transform());
    safe->gameObject().AddComponent<Toolkit::SafeAreaRectTransform>()->Apply();
    bar = root->gameObject().AddComponent<Navigation::NavigationBarView>();
    auto* band = RectTransform::Create("Bar", &safe->transform());
    band->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    band->SetPivot({0.5f, 0.0f});
    // The anchors span the full width, so a width of 0 means as wide as the safe area, while the
    // height is BarHeight itself.
    band->SetSizeDelta({0.0f, BarHeight});
    band->SetAnchoredPosition({0.0f, 0.0f});
    auto* fill = RectTransform::Create("Fill", &band->transform());
    fill->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The fill stretches with the band and hangs 240 below it, which makes it 210 + 240 = 450
    // high. A bottom inset of up to 240 is therefore covered in the bar's colour.
    fill->SetOffsetMin({0.0f, -240.0f});
    fill->SetOffsetMax({0.0f, 0.0f});
    auto* image = fill->gameObject().AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(true);  // presses on the bar do not reach the screen below
    // A fixed width of 4000 instead of stretched anchors: the line runs past the sides of the band
    // on any narrower screen, and its rounded ends stay out of sight.
    auto* top = Place("Edge", band->transform(), {0.5f, 1.0f}, {0.0f, 4.0f}, {4000.0f, 8.0f});
    Rounded(*top, 3, edge);
    return band;
}

RectTransform* Slot(RectTransform& band, int index) {
    auto* slot = RectTransform::Create(Entries[index].name, &band.transform());
    // Index 0 spans the anchors 0 to 0.5 and index 1 spans 0.5 to 1. The negative size delta then
    // takes 40 off the width and 36 off the height, leaving 210 - 36 = 174.
    slot->SetAnchors({0.5f * static_cast<float>(index), 0.0f}, {0.5f * static_cast<float>(index + 1), 1.0f});
    slot->SetSizeDelta({-40.0f, -36.0f});
    slot->SetAnchoredPosition({0.0f, 0.0f});
    return slot;
}

void Icon(LobbyScreenType screen, Transform& parent, const glm::vec4& color) {
    // Every screen other than Shop gets the house, so a new screen type needs its own branch here.
    if (screen == LobbyScreenType::Shop)
        BagIcon(parent, {0.5f, 0.5f}, {0.0f, 0.0f}, 92.0f, color);
    else
        HouseIcon(parent, {0.5f, 0.5f}, {0.0f, 0.0f}, 92.0f, color);
}

// Places the entry's caption near the slot's lower edge. The label is returned because variant B
// hands it to its button component; variant A drops it.
Text* ButtonLabel(Transform& parent, const Entry& entry, const glm::vec4& color) {
    auto* area = Place("Label", parent, {0.5f, 0.0f}, {0.0f, 34.0f}, {360.0f, 56.0f});
    auto* label = Label(area->transform(), entry.fallback, 40, color);
    Localize(*label, entry.key);
    return label;
}

// Makes the whole slot pressable. An Image already on the slot, as with variant B's tab, is reused
// with its look untouched; otherwise a fully clear one is added, since a button needs a graphic to
// be hit. Any visible Image must therefore be added before this call.
Button* HitButton(RectTransform& slot) {
    auto* hit = slot.gameObject().GetComponent<Image>();
    if (!hit) {
        hit = slot.gameObject().AddComponent<Image>();
        hit->SetColor(glm::vec4(0.0f));
    }
    auto* button = slot.gameObject().AddComponent<Button>();
    button->SetTargetGraphic(hit);
    // Without a transition the Button does not tint its graphic, which leaves the look of the
    // selection to the navigation button component.
    button->transition = Selectable::Transition::None;
    ClickSound(*button);
    return button;
}

}  // namespace

GameObject* BuildNavigationBarVariantA(Transform* parent) {
    Navigation::NavigationBarView* bar = nullptr;
    GameObject* root = nullptr;
    RectTransform* band = Band(parent, "NavigationBarVariantA", glm::vec4(1.0f), Hex(0xE6EAF3), bar, root);
    for (int i = 0; i < 2; ++i) {
        const Entry& entry = Entries[i];
        RectTransform* slot = Slot(*band, i);
        // The mark comes before the icon so that it lies beneath it. The dot is its child, so
        // switching the mark off hides both.
        auto* mark = Place("SelectedMark", slot->transform(), {0.5f, 0.5f}, {0.0f, 18.0f}, {200.0f, 130.0f});
        Rounded(*mark, 46, Hex(0xDDF6E3));
        auto* dot = Place("Dot", mark->transform(), {0.5f, 0.0f}, {0.0f, -14.0f}, {64.0f, 12.0f});
        Rounded(*dot, 6, Palette::Green);
        auto* iconRoot = Place("Icon", slot->transform(), {0.5f, 0.5f}, {0.0f, 26.0f}, {100.0f, 100.0f});
        Icon(entry.screen, iconRoot->transform(), Palette::Ink);
        ButtonLabel(slot->transform(), entry, Palette::Ink);
        auto* button = slot->gameObject().AddComponent<Navigation::NavigationButtonVariantA>();
        button->screenType = entry.screen;
        button->button = HitButton(*slot);
        button->selectedMark = &mark->gameObject();
        bar->navigationButtons.emplace_back(button);
    }
    return root;
}

GameObject* BuildNavigationBarVariantB(Transform* parent) {
    Navigation::NavigationBarView* bar = nullptr;
    GameObject* root = nullptr;
    RectTransform* band = Band(parent, "NavigationBarVariantB", Hex(0x1F4FA8), Hex(0x173C82), bar, root);
    // Made once before the loop and shared by both buttons.
    const auto selectedSprite = SpriteFactory::RoundedRect(44);
    const auto unselectedSprite = SpriteFactory::RoundedOutline(44, 4.0f);
    for (int i = 0; i < 2; ++i) {
        const Entry& entry = Entries[i];
        RectTransform* slot = Slot(*band, i);
        // The tab has to be on the slot before HitButton runs, which then takes it as the press
        // area. It starts with the outline, the unselected look.
        auto* tab = slot->gameObject().AddComponent<Image>();
        tab->SetSprite(unselectedSprite);
        tab->SetType(Image::Type::Sliced);
        tab->SetColor(Hex(0x2B7CC9));
        auto* iconRoot = Place("Icon", slot->transform(), {0.5f, 0.5f}, {0.0f, 26.0f}, {100.0f, 100.0f});
        // The icon's shapes are children of iconRoot. This clear Image gives the button component
        // one object that stands for them all, and it ignores presses so that they reach the tab.
        auto* iconImage = iconRoot->gameObject().AddComponent<Image>();
        iconImage->SetColor(glm::vec4(0.0f));
        iconImage->SetRaycastTarget(false);
        Icon(entry.screen, iconRoot->transform(), glm::vec4(1.0f));
        auto* button = slot->gameObject().AddComponent<Navigation::NavigationButtonVariantB>();
        button->screenType = entry.screen;
        button->button = HitButton(*slot);
        button->icon = iconImage;
        button->label =
            ButtonLabel(slot->transform(), entry, Navigation::NavigationButtonVariantB::UnselectedLabelColor);
        button->selectedSprite = selectedSprite;
        button->unselectedSprite = unselectedSprite;
        bar->navigationButtons.emplace_back(button);
    }
    return root;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
