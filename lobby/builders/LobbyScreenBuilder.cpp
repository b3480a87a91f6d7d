/*
 * Builds the lobby screen and the shop screen on a common base from ScreenRoot: a gradient over
 * the whole root and a safe area for the content. BuildLobbyScreen adds the screen view, lets the
 * given SelectionBuilder fill the middle, then adds the free-coins button and the event buttons.
 * Variant B is that routine with its own colours and the shelves selection. The shop screen shares
 * only the base and places a title and an offers card on it.
 */
#include "lobby/builders/LobbyScreenBuilder.h"

#include <functional>

#include "application/localization/LocalizeText.h"
#include "application/toolkit/IdleBounce.h"
#include "application/toolkit/SafeAreaRectTransform.h"
#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "lobby/builders/LobbyBuilderKit.h"
#include "lobby/builders/LobbyIcons.h"
#include "lobby/builders/ShelvesSelectionBuilder.h"
#include "lobby/events/LobbyEventButtons.h"
#include "lobby/navigation/BaseScreenView.h"
#include "lobby/screens/BannersUI.h"
#include "lobby/screens/LobbyScreenView.h"
#include "lobby/selection/BaseModelSelectionView.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Navigation::LobbyScreenType;

namespace {

/// The screen's root with its background; answers the safe area the content goes in.
RectTransform* ScreenRoot(Transform* parent, const char* name, const ScreenLook& look, RectTransform*& root) {
    root = FillRoot(name, parent);
    auto* sky = Fill("Background", root->transform());
    auto* image = sky->gameObject().AddComponent<RawImage>();
    image->SetTexture(SpriteFactory::VerticalGradient(look.skyBottom, look.skyTop));
    // The background takes no presses, as it is only a picture.
    image->SetRaycastTarget(false);
    auto* safe = Fill("SafeArea", root->transform());
    safe->gameObject().AddComponent<Toolkit::SafeAreaRectTransform>()->Apply();
    return safe;
}

/// The banner block with the free-coins button, hidden until the shop has the free coin pack.
void Banners(Transform& area, Transform& screen) {
    // The component sits on the screen's root, not on the button, so hiding the button leaves it
    // active and still holding the pointer it needs to show the button again.
    auto* banners = screen.gameObject().AddComponent<Screens::BannersUI>();
    RectTransform* face = nullptr;
    auto* button = ChunkyButton("FreeCoinsButton", area, {0.0f, 1.0f}, {190.0f, -300.0f}, {300.0f, 120.0f},
                                Palette::Orange, Palette::OrangeDeep, &face);
    // The picture and the text are children of the face that ChunkyButton hands back, not of the
    // button's root, so they follow the face if it moves.
    Coin(face->transform(), {0.0f, 0.5f}, {10.0f, 0.0f}, 96.0f);
    Localize(*Label(Place("Text", face->transform(), {0.5f, 0.5f}, {40.0f, 0.0f}, {200.0f, 100.0f})->transform(),
                    "Free coins", 34, glm::vec4(1.0f)),
             "ui_free_coins");
    ClickSound(*button);
    banners->freeCoinsButton = button;
    button->gameObject().SetActive(false);
}

}  // namespace

GameObject* BuildLobbyScreen(Transform* parent, const char* name, const ScreenLook& look,
                             const SelectionBuilder& selection) {
    RectTransform* root = nullptr;
    RectTransform* safe = ScreenRoot(parent, name, look, root);
    auto* screen = root->gameObject().AddComponent<Screens::LobbyScreenView>();
    screen->screenType = LobbyScreenType::Lobby;
    // An empty function counts as false: the screen is then built without a selection and
    // modelSelectionView keeps its initial value.
    if (selection) screen->modelSelectionView = selection(safe->transform(), look);
    // Added after the selection, the free-coins button and then the event buttons come later among
    // the safe area's children and lie over it where they overlap.
    Banners(safe->transform(), root->transform());
    Events::BuildLobbyEventButtons(safe->transform());
    return &root->gameObject();
}

GameObject* BuildLobbyScreenVariantB(Transform* parent) {
    // The shelves builder takes only the area and drops the look, so of these four colours just
    // the two sky colours used by ScreenRoot have an effect.
    return BuildLobbyScreen(parent, "LobbyScreenVariantB",
                            {Hex(0x5AA9F0), Hex(0xCDE9FF), Hex(0xFFFDF6), Hex(0xBFE3FF, 0.9f)},
                            [](Transform& area, const ScreenLook&) { return BuildShelvesSelection(area); });
}

GameObject* BuildShopScreen(Transform* parent) {
    RectTransform* root = nullptr;
    RectTransform* safe =
        ScreenRoot(parent, "ShopScreen", {Hex(0xB58CFF), Hex(0xF0E8FF), glm::vec4(1.0f), glm::vec4(1.0f)}, root);
    auto* screen = root->gameObject().AddComponent<Navigation::BaseScreenView>();
    screen->screenType = LobbyScreenType::Shop;
    Transform& s = safe->transform();
    auto* title = Place("Title", s, {0.5f, 1.0f}, {0.0f, -290.0f}, {800.0f, 110.0f});
    Localize(ShadedLabel(title->transform(), "Shop", 84, glm::vec4(1.0f), Hex(0x4A2A9E, 0.5f), 6.0f), "ui_shop");
    // One size and one offset serve both the shadow and the card so that they line up; the shadow
    // is made first to lie underneath. The card reaches from 540 below the centre to 460 above it.
    const glm::vec2 counter(900.0f, 1000.0f);
    DropShadow(s, {0.5f, 0.5f}, {0.0f, -40.0f}, counter, 64, 0.16f, 14.0f);
    auto* card = Place("Offers", s, {0.5f, 0.5f}, {0.0f, -40.0f}, counter);
    Rounded(*card, 64, glm::vec4(1.0f, 1.0f, 1.0f, 0.92f));
    // The bag covers -60 to 240 around the card's centre and the caption -195 to -105, which
    // leaves 45 units between them.
    BagIcon(card->transform(), {0.5f, 0.5f}, {0.0f, 90.0f}, 300.0f, Hex(0xD8C8FF));
    Localize(*Label(Place("Caption", card->transform(), {0.5f, 0.5f}, {0.0f, -150.0f}, {800.0f, 90.0f})->transform(),
                    "Special offers", 54, Palette::MutedInk),
             "ui_offers");
    return &root->gameObject();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
