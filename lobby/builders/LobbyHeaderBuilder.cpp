/*
 * Assembles both lobby headers through one routine, BuildHeader, which the two variants call with
 * a name, a set of colours and a band flag. It lays a strip along the top of the safe area, fills
 * it with two currency pills and the settings button, and stores these in the LobbyHeaderView on
 * the safe area object. Each pill wires its own amount display and shop button while its amount
 * object is inactive. The player's rank is added last, on the full-screen root rather than in the
 * strip.
 */
#include "lobby/builders/LobbyHeaderBuilder.h"

#include "application/itemviews/AmountItemEntityViewComponent.h"
#include "application/itemviews/ItemEntityViewComponent.h"
#include "application/itemviews/StoragedItemViewComponent.h"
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
#include "lobby/builders/LobbyPlayerRankBuilder.h"
#include "lobby/builders/ShopScreenBuilder.h"
#include "lobby/header/LobbyHeaderView.h"
#include "lobby/header/OpenSettingsButton.h"
#include "lobby/shop/OpenShop.h"
#include "persistence/items/ItemIds.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Infrastructure::Items::ItemIds;
using Infrastructure::ItemViews::AmountItemEntityViewComponent;

namespace {

// Both variants fill this by position and all fields share one type, so reordering them would swap
// colours without a compile error.
struct HeaderLook {
    glm::vec4 pill;
    glm::vec4 pillText;
    glm::vec4 button;
    glm::vec4 buttonBase;
    glm::vec4 gear;
};

// Also passed to the rank builder, which hangs its bar 62 units lower: -190 - 62 = -252 from the
// top of the root.
constexpr float HeaderHeight = 190.0f;
// The corner value 52 used in CurrencyPill is half the height of 104, which rounds the ends fully;
// change the two together.
const glm::vec2 PillSize(300.0f, 104.0f);

/// A pill with a currency picture at its left end and the amount held, which follows every change.
AmountItemEntityViewComponent* CurrencyPill(const std::string& name, Transform& parent, glm::vec2 anchor,
                                            glm::vec2 offset, std::int32_t itemId, const HeaderLook& look) {
    auto* pill = Place(name, parent, anchor, offset, PillSize);
    DropShadow(pill->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, PillSize, 52, 0.14f, 6.0f);
    auto* face = Rounded(*Fill("Face", pill->transform()), 52, look.pill);
    // Any id other than Coins gets the gem picture here and the gems group of the shop below, so a
    // third currency needs a case in both places.
    if (itemId == ItemIds::Coins)
        Coin(pill->transform(), {0.0f, 0.5f}, {20.0f, 0.0f}, 112.0f);
    else
        GemIcon(pill->transform(), {0.0f, 0.5f}, {20.0f, 0.0f}, 120.0f);
    // Shifted right to leave room for the picture: the centre falls at 150 + 36 = 186, so the box
    // covers 86 to 286 of the pill's 300 units.
    auto* value = Place("Amount", pill->transform(), {0.5f, 0.5f}, {36.0f, 0.0f}, {200.0f, 96.0f});
    GameObject& valueObject = value->gameObject();
    // Wakes once it knows its item: the stored item's view reads the item when it wakes.
    valueObject.SetActive(false);
    auto* amount = valueObject.AddComponent<AmountItemEntityViewComponent>();
    amount->_text = Label(value->transform(), "0", 54, look.pillText);
    // The three components form a chain: the stored item's view points to the entity view, whose
    // list holds the amount view. Every link and the item id must be set before the object is
    // activated.
    auto* entity = valueObject.AddComponent<Infrastructure::ItemViews::ItemEntityViewComponent>();
    entity->_itemEntityViewComponents.emplace_back(amount);
    auto* stored = valueObject.AddComponent<Infrastructure::ItemViews::StoragedItemViewComponent>();
    stored->itemId = itemId;
    stored->_entityViewComponent = entity;
    valueObject.SetActive(true);
    OpenShopButton(*face, itemId == ItemIds::Coins ? Shop::OpenShop::CoinsGroup : Shop::OpenShop::GemsGroup);
    return amount;
}

Button* SettingsButton(Transform& parent, glm::vec2 anchor, glm::vec2 offset, const HeaderLook& look) {
    const glm::vec2 size(128.0f, 128.0f);
    auto* root = Place("SettingsButton", parent, anchor, offset, size);
    DropShadow(root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, 64, 0.2f, 8.0f);
    auto* base = Fill("Base", root->transform());
    auto* baseImage = base->gameObject().AddComponent<Image>();
    baseImage->SetSprite(SpriteFactory::Circle(128));
    baseImage->SetColor(look.buttonBase);
    // The base is 128 high and the face 118, raised by 5, so their top edges meet at 64 above the
    // centre and 10 units of the base show below the face as a rim.
    auto* face = Place("Face", root->transform(), {0.5f, 0.5f}, {0.0f, 5.0f}, {120.0f, 118.0f});
    auto* faceImage = face->gameObject().AddComponent<Image>();
    faceImage->SetSprite(SpriteFactory::Circle(120));
    faceImage->SetColor(look.button);
    faceImage->SetRaycastTarget(false);
    // The hub takes the face's colour, so the gear looks pierced.
    GearIcon(face->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, 76.0f, look.gear, look.button);
    auto* button = root->gameObject().AddComponent<Button>();
    // The press tint goes to the face alone; the base rim keeps its colour.
    button->SetTargetGraphic(faceImage);
    button->colors.pressedColor = glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    ClickSound(*button);
    root->gameObject().AddComponent<Header::OpenSettingsButton>()->button = button;
    return button;
}

// The band flag chooses the arrangement as well as the backdrop: with it the settings button is at
// the left and the pills at the right, without it the sides are exchanged.
GameObject* BuildHeader(Transform* parent, const char* name, const HeaderLook& look, bool band) {
    auto* root = FillRoot(name, parent);
    auto* safe = Fill("SafeArea", root->transform());
    safe->gameObject().AddComponent<Toolkit::SafeAreaRectTransform>()->Apply();
    auto* header = safe->gameObject().AddComponent<Header::LobbyHeaderView>();

    auto* strip = RectTransform::Create("Header", &safe->transform());
    strip->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot on the top edge the strip hangs down from the top of the safe area, whatever
    // its height.
    strip->SetPivot({0.5f, 1.0f});
    strip->SetSizeDelta({0.0f, HeaderHeight});
    strip->SetAnchoredPosition({0.0f, 0.0f});
    if (band) {
        // The band reaches up behind the notch too.
        auto* backdrop = RectTransform::Create("Band", &strip->transform());
        backdrop->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        backdrop->SetOffsetMin({0.0f, 0.0f});
        // Raises the top edge 240 units above the strip, making the backdrop 190 + 240 = 430 high,
        // so it covers a top inset of up to 240.
        backdrop->SetOffsetMax({0.0f, 240.0f});
        auto* image = backdrop->gameObject().AddComponent<Image>();
        image->SetColor(Hex(0x1F4FA8));
        image->SetRaycastTarget(true);  // presses on the band do not reach the screen below
        auto* edge = Place("Edge", strip->transform(), {0.5f, 0.0f}, {0.0f, -6.0f}, {4000.0f, 12.0f});
        Rounded(*edge, 4, Hex(0x173C82));
    }
    Transform& s = strip->transform();
    if (band) {
        header->settingsButton = SettingsButton(s, {0.0f, 0.5f}, {96.0f, 0.0f}, look);
        // The pills' positions are 340 apart and each is 300 wide, which leaves a gap of 40;
        // without the band they are 350 apart with a gap of 50.
        header->coins = CurrencyPill("Coins", s, {1.0f, 0.5f}, {-540.0f, 0.0f}, ItemIds::Coins, look);
        header->gems = CurrencyPill("Gems", s, {1.0f, 0.5f}, {-200.0f, 0.0f}, ItemIds::Gems, look);
    } else {
        header->coins = CurrencyPill("Coins", s, {0.0f, 0.5f}, {210.0f, 0.0f}, ItemIds::Coins, look);
        header->gems = CurrencyPill("Gems", s, {0.0f, 0.5f}, {560.0f, 0.0f}, ItemIds::Gems, look);
        header->settingsButton = SettingsButton(s, {1.0f, 0.5f}, {-96.0f, 0.0f}, look);
    }
    BuildLobbyPlayerRank(root->transform(), HeaderHeight);
    return &root->gameObject();
}

}  // namespace

GameObject* BuildHeaderVariantA(Transform* parent) {
    const HeaderLook look{glm::vec4(1.0f), Palette::Ink, glm::vec4(1.0f), Hex(0xD9DEEA), Palette::Ink};
    return BuildHeader(parent, "LobbyHeaderVariantA", look, false);
}

GameObject* BuildHeaderVariantB(Transform* parent) {
    // The pills share their blue with the band's lower edge, so the two values should change
    // together.
    const HeaderLook look{Hex(0x173C82), glm::vec4(1.0f), Hex(0x4AACF7), Hex(0x2B7CC9), glm::vec4(1.0f)};
    return BuildHeader(parent, "LobbyHeaderVariantB", look, true);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
