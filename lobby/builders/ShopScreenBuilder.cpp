/*
 * Builds the shop screen in code: background, title and scrolling list, plus the groups and offer
 * cards that fill the list later. BuildShopScreen lays out the fixed parts and gives the screen
 * view the scroll view, the content column and the template map. The templates return game objects
 * whose components already point at their labels, pictures and buttons, so the wiring is done here
 * and the behaviour lives in the components. Both card shapes share CardRoot, ItemSlot and
 * BuyButton. Heights travel upwards: cards state a preferred height, group columns add them up,
 * and the content is fitted to the sum.
 */
#include "lobby/builders/ShopScreenBuilder.h"

#include "application/itemviews/ItemEntityViewComponent.h"
#include "application/localization/LocalizeText.h"
#include "application/toolkit/SafeAreaRectTransform.h"
#include "application/toolkit/ShapeSprites.h"
#include "application/toolkit/TimeLeftComponent.h"
#include "application/toolkit/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "lobby/builders/LobbyBuilderKit.h"
#include "lobby/builders/LobbyIcons.h"
#include "lobby/shop/CostCurrencyViewComponent.h"
#include "lobby/shop/CostViewComponent.h"
#include "lobby/shop/OpenShop.h"
#include "lobby/shop/ScollViewMask.h"
#include "lobby/shop/ShopItemCaption.h"
#include "lobby/shop/ShopItemPicture.h"
#include "lobby/shop/ShopOfferGroupComponent.h"
#include "lobby/shop/ShopOfferViewComponent.h"
#include "lobby/shop/ShopScreenView.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using namespace Kestrum::ApplicationState::LobbyState::Shop;

namespace {

// The list lies between the header and the title above and the navigation bar below.
constexpr float ListTop = 380.0f;
// Both insets are measured from the safe area's edges: a safe area 1920 high leaves 1920 - 380 -
// 230 = 1310 for the list.
constexpr float ListBottom = 230.0f;
// A row card has to hold a slot 130 + 56 + 10 = 196 high, so this must grow with RowCard's picture
// or caption.
constexpr float RowCardHeight = 230.0f;
// A wide card stacks a slot of 160 + 50 + 10 = 220 over a buy button of 140, which leaves 40 for
// the margins.
constexpr float WideCardHeight = 400.0f;
const glm::vec4 CardFace = glm::vec4(1.0f, 1.0f, 1.0f, 0.96f);

/// A coin, a gem and a model icon in one square; the item decides which shows.
ShopItemPicture* ItemPicture(Transform& parent, glm::vec2 anchor, glm::vec2 offset, float size) {
    auto* root = Place("Picture", parent, anchor, offset, glm::vec2(size));
    auto* picture = root->gameObject().AddComponent<ShopItemPicture>();
    // The component gets the holder and not the drawing inside it, so switching the holder takes
    // the whole drawing along. The gem below works the same way.
    auto* coin = Fill("CoinPicture", root->transform());
    // The coin takes 86 per cent of the square and the gem the full size: in a square of 130 the
    // coin is about 112 wide.
    Coin(coin->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size * 0.86f);
    picture->coin = &coin->gameObject();
    auto* gem = Fill("GemPicture", root->transform());
    GemIcon(gem->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    picture->gem = &gem->gameObject();
    auto* icon = Fill("ModelPicture", root->transform());
    auto* image = icon->gameObject().AddComponent<Image>();
    // The icon gets no sprite here. Whatever is set later keeps its proportions inside the square
    // instead of being stretched to it.
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    picture->icon = image;
    return picture;
}

/// One item of a card: its picture with the amount or the name under it.
Infrastructure::ItemViews::ItemEntityViewComponent* ItemSlot(const std::string& name, Transform& parent,
                                                             glm::vec2 anchor, glm::vec2 offset, float pictureSize,
                                                             float captionSize, float width) {
    // The height is picture plus caption plus a gap of 10. The picture hangs from the top edge by
    // half its size and the captions stand on the bottom edge by half theirs, so the gap stays
    // between them for other sizes too.
    auto* root = Place(name, parent, anchor, offset, {width, pictureSize + captionSize + 10.0f});
    auto* view = root->gameObject().AddComponent<Infrastructure::ItemViews::ItemEntityViewComponent>();
    // The slot's view keeps a list of smaller views: the picture here, the caption further down. A
    // new piece that depends on the item has to join this list as well.
    view->_itemEntityViewComponents.emplace_back(
        ItemPicture(root->transform(), {0.5f, 1.0f}, {0.0f, -pictureSize * 0.5f}, pictureSize));
    auto* caption = root->gameObject().AddComponent<ShopItemCaption>();
    // Amount and name lie on the same strip at the bottom, so they are alternatives; showing both
    // would print one over the other.
    auto* amount = Place("Amount", root->transform(), {0.5f, 0.0f}, {0.0f, captionSize * 0.5f}, {width, captionSize});
    // The cast drops the fraction: a caption size of 56 gives a font of 50 here and 30 for the
    // name below.
    caption->amountLabel = Label(amount->transform(), "0", static_cast<int>(captionSize * 0.9f), Palette::Ink);
    FitToBox(*caption->amountLabel, 0.6f);
    auto* nameBox =
        Place("Name", root->transform(), {0.5f, 0.0f}, {0.0f, captionSize * 0.5f}, {pictureSize + 80.0f, captionSize});
    // Names run longer than amounts, hence the smaller font and a box 80 wider than the picture.
    // The text stays empty until the LocalizeText on the same object is given a key, which is why
    // the caption keeps that component and not the label.
    auto* nameText = Label(nameBox->transform(), "", static_cast<int>(captionSize * 0.54f), Palette::Ink);
    FitToBox(*nameText, 0.45f);
    caption->nameLabel = nameText->gameObject().AddComponent<Infrastructure::Localization::LocalizeText>();
    view->_itemEntityViewComponents.emplace_back(caption);
    return view;
}

/// The buy button with the price (an item's amount, or "Free" for videos with the videos left on a
/// badge) and the countdown that takes the price's place during a cooldown.
void BuyButton(ShopOfferViewComponent& card, Transform& parent, glm::vec2 anchor, glm::vec2 offset) {
    const glm::vec2 size(320.0f, 140.0f);
    RectTransform* face = nullptr;
    // ChunkyButton hands back its face through the last argument. Price and countdown become
    // children of that face, while the badge hangs on the button itself.
    auto* button = ChunkyButton("BuyButton", parent, anchor, offset, size, Palette::Green, Palette::GreenDeep, &face);
    ClickSound(*button);
    card._buyButton = button;
    Transform& f = face->transform();

    // Currency and Free both fill this one root, so the whole price can be hidden for the
    // countdown, whichever of the two it is showing.
    auto* costRoot = Fill("Cost", f);
    auto* cost = costRoot->gameObject().AddComponent<CostViewComponent>();
    card._costViewComponent = cost;

    auto* currencyRoot = Fill("Currency", costRoot->transform());
    auto* currency = currencyRoot->gameObject().AddComponent<CostCurrencyViewComponent>();
    // The price reuses the picture of the item slots, so a cost in coins or gems needs no drawing
    // of its own.
    currency->_itemCurrencyImage = ItemPicture(currencyRoot->transform(), {0.0f, 0.5f}, {70.0f, 0.0f}, 80.0f);
    auto* amount = Place("Amount", currencyRoot->transform(), {0.5f, 0.5f}, {40.0f, 0.0f}, {200.0f, 100.0f});
    currency->_label = ShadedLabel(amount->transform(), "0", 60, glm::vec4(1.0f), Hex(0x1F7A36, 0.55f), 4.0f).front;
    cost->_costCurrencyViewComponent = currency;

    auto* free = Fill("Free", costRoot->transform());
    auto* play = Place("PlaySign", free->transform(), {0.0f, 0.5f}, {66.0f, 0.0f}, {74.0f, 74.0f});
    Picture(*play, Toolkit::ShapeSprites::PlaySign(128), glm::vec4(1.0f));
    auto* freeText = Place("Text", free->transform(), {0.5f, 0.5f}, {40.0f, 0.0f}, {200.0f, 100.0f});
    auto labels = ShadedLabel(freeText->transform(), "Free", 56, glm::vec4(1.0f), Hex(0x1F7A36, 0.55f), 4.0f);
    // The whole shaded label is localized, not just its front text, so that the shade does not
    // keep the old wording.
    Localize(labels, "shop_free");
    cost->_freePrice = labels.front;
    // The marker is the parent of the play sign and the text, so one switch covers both.
    cost->_freeMarker = &free->gameObject();

    // The badge sits on the button's corner, outside the face.
    auto* badge = Place("ViewsLeft", button->transform(), {1.0f, 1.0f}, {-10.0f, -6.0f}, {76.0f, 76.0f});
    Picture(*badge, SpriteFactory::Circle(96), Hex(0xF25C54));
    cost->_viewsLeftLabel = Label(badge->transform(), "1", 46, glm::vec4(1.0f));
    cost->_viewsLeftBadge = &badge->gameObject();

    auto* timer = Fill("TimeLeft", f);
    auto* timeLeft = timer->gameObject().AddComponent<Toolkit::TimeLeftComponent>();
    timeLeft->label = Label(timer->transform(), "00:00:00", 52, glm::vec4(1.0f));
    card.timeLeftComponent = timeLeft;
    // The countdown lies over the price on the same face. It starts hidden, or a new card would
    // show both at once.
    timer->gameObject().SetActive(false);
}

/// A card's root: a rounded panel of the given height in its group's column.
RectTransform* CardRoot(const char* name, Transform* parent, float height, const glm::vec4& accent) {
    auto* root = RectTransform::Create(name, parent);
    // The width can stay 0 because the group's column controls it. The column controls the height
    // too and reads it from the layout element, so the element's value is the one that counts
    // inside a group.
    root->SetSizeDelta({0.0f, height});
    root->SetPivot({0.5f, 1.0f});
    root->gameObject().AddComponent<LayoutElement>()->preferredHeightValue = height;
    // The panel is made first so that the stripe, and whatever the callers add afterwards, is
    // drawn over it.
    Rounded(*Fill("Panel", root->transform()), 48, CardFace);
    auto* stripe = RectTransform::Create("Accent", &root->transform());
    stripe->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    stripe->SetPivot({0.0f, 0.5f});
    // With anchors stretched from bottom to top the height is relative to the card: -48 leaves 24
    // free at both ends, so the stripe is 182 high on a row card and 352 on a wide one.
    stripe->SetSizeDelta({24.0f, -48.0f});
    stripe->SetAnchoredPosition({14.0f, 0.0f});
    Rounded(*stripe, 10, accent);
    return root;
}

GameObject* RowCard(Transform* parent) {
    auto* root = CardRoot("OfferCard", parent, RowCardHeight, Hex(0xFFD54F));
    auto* card = root->gameObject().AddComponent<ShopOfferViewComponent>();
    // The slot's centre lies 200 from the left edge and the button's 200 from the right. With
    // widths of 240 and 320 that leaves margins of 80 and 40.
    card->_itemViewComponent = ItemSlot("Item", root->transform(), {0.0f, 0.5f}, {200.0f, 0.0f}, 130.0f, 56.0f, 240.0f);
    BuyButton(*card, root->transform(), {1.0f, 0.5f}, {-200.0f, 0.0f});
    return &root->gameObject();
}

GameObject* WideCard(Transform* parent, const char* name, bool mainScreenOnPurchase) {
    auto* root = CardRoot(name, parent, WideCardHeight, Hex(0xB58CFF));
    auto* card = root->gameObject().AddComponent<ShopOfferViewComponent>();
    // The two wide templates differ in this flag and in their name alone; the layout is shared.
    card->_mainScreenOnPurchase = mainScreenOnPurchase;
    constexpr float slotWidth = 238.0f;
    // Slot centres stand 238 apart, starting at 145: 145, 383, 621 and 859. Each slot is 222 wide,
    // which leaves 16 between neighbours.
    for (int slot = 0; slot < 4; ++slot) {
        auto* view =
            ItemSlot("Item" + std::to_string(slot), root->transform(), {0.0f, 1.0f},
                     {145.0f + slotWidth * static_cast<float>(slot), -125.0f}, 160.0f, 50.0f, slotWidth - 16.0f);
        // The first slot goes where a row card keeps its single item, and the rest follow from
        // left to right. Code that reads the main item can thus treat both card shapes alike.
        if (slot == 0)
            card->_itemViewComponent = view;
        else
            card->_moreItemViews.emplace_back(view);
    }
    // The button reaches from 14 to 154 above the card's bottom. The slots end 235 below the top,
    // which is 165 above the bottom, so the two rows stay 11 apart.
    BuyButton(*card, root->transform(), {1.0f, 0.0f}, {-210.0f, 84.0f});
    return &root->gameObject();
}

/// A group: its title over its cards, in one column.
GameObject* Group(Transform* parent, const char* scrollName, const char* titleKey, const char* title) {
    auto* root = RectTransform::Create(std::string("Group") + scrollName, parent);
    root->SetPivot({0.5f, 1.0f});
    auto* column = root->gameObject().AddComponent<VerticalLayoutGroup>();
    column->spacing = 24.0f;
    column->padding = {0.0f, 0.0f, 10.0f, 20.0f};
    // The column sizes its children by their preferred heights. A group with one row card comes to
    // 10 + 90 + 24 + 230 + 20 = 374, and each further row card adds 230 + 24 = 254. Forced
    // expansion in height is off so that spare room does not stretch the cards.
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    auto* heading = RectTransform::Create("Title", &root->transform());
    heading->gameObject().AddComponent<LayoutElement>()->preferredHeightValue = 90.0f;
    Localize(ShadedLabel(heading->transform(), title, 60, glm::vec4(1.0f), Hex(0x4A2A9E, 0.45f), 5.0f), titleKey);
    auto* group = root->gameObject().AddComponent<ShopOfferGroupComponent>();
    // Cards go into the same column as the title, so the title has to be made first to stay above
    // them.
    group->_contentParent = root;
    // The scroll target is the bare group name, without the "Group" prefix that the object's name
    // carries.
    group->_scrollTargetName = scrollName;
    return &root->gameObject();
}

/// A shade along one edge of the list, shown while there is more that way.
void EdgeShade(Transform& viewport, ScrollRect& scroll, bool top) {
    // The shade belongs to the viewport and not to the content, so it stays at its edge while the
    // cards move beneath it.
    auto* shade = RectTransform::Create(top ? "TopShade" : "BottomShade", &viewport);
    shade->SetAnchors({0.0f, top ? 1.0f : 0.0f}, {1.0f, top ? 1.0f : 0.0f});
    shade->SetPivot({0.5f, top ? 1.0f : 0.0f});
    shade->SetSizeDelta({0.0f, 70.0f});
    auto* image = shade->gameObject().AddComponent<Image>();
    // Both ends share one hue and differ in alpha alone, so the fade keeps its tint all the way.
    // The order is swapped between the edges to make one shade the mirror of the other.
    const glm::vec4 dark = Hex(0x4A2A9E, 0.28f), clear = Hex(0x4A2A9E, 0.0f);
    image->SetSprite(Sprite::Create(top ? SpriteFactory::VerticalGradient(clear, dark)
                                        : SpriteFactory::VerticalGradient(dark, clear)));
    // Presses and drags near the edge have to reach the cards under the shade.
    image->SetRaycastTarget(false);
    auto* mask = shade->gameObject().AddComponent<ScollViewMask>();
    mask->scrollView = &scroll;
    mask->maskImage = image;
    mask->isTop = top;
}

}  // namespace

const std::map<std::string, Factory::LobbyTemplate>& ShopViewTemplates() {
    // Built on the first call and shared by later ones. A key has to match the store's view name
    // exactly, and a group's key is also passed on as its scroll target.
    static const std::map<std::string, Factory::LobbyTemplate> templates = {
        {"Special", [](Transform* p) { return Group(p, "Special", "ui_offers", "Special offers"); }},
        {"Coins", [](Transform* p) { return Group(p, "Coins", "shop_group_coins", "Coins"); }},
        {"Gems", [](Transform* p) { return Group(p, "Gems", "shop_group_gems", "Gems"); }},
        {"Models", [](Transform* p) { return Group(p, "Models", "shop_group_models", "Model bundles"); }},
        {"OfferCard", RowCard},
        {"OfferCardWide", [](Transform* p) { return WideCard(p, "OfferCardWide", false); }},
        {"OfferCardBundle", [](Transform* p) { return WideCard(p, "OfferCardBundle", true); }},
    };
    return templates;
}

Button* OpenShopButton(Image& face, const std::string& scrollToObject) {
    // The image may have been built as mere decoration that ignores presses; a button needs a
    // graphic that catches them.
    face.SetRaycastTarget(true);
    auto* button = face.gameObject().AddComponent<Button>();
    button->SetTargetGraphic(&face);
    button->colors.pressedColor = glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    ClickSound(*button);
    // The handler keeps a checked reference and its own copy of the group name, because the
    // component or the caller's string may be gone by the time of a press.
    Ref<OpenShop> open(face.gameObject().AddComponent<OpenShop>());
    button->onClick.Subscribe([open, scrollToObject] {
        if (!open) return;
        // A name other than these two groups, the empty one included, falls through to the plain
        // opening action.
        if (scrollToObject == OpenShop::CoinsGroup)
            open->OpenShopCoinsAction();
        else if (scrollToObject == OpenShop::GemsGroup)
            open->OpenShopGemsAction();
        else
            open->OpenShopAction();
    });
    return button;
}

GameObject* BuildShopScreen(Transform* parent) {
    auto* root = FillRoot("ShopScreen", parent);
    // The background hangs on the root and not on the safe area, so the colour also fills the
    // margins that the safe area keeps clear.
    auto* sky = Fill("Background", root->transform());
    auto* background = sky->gameObject().AddComponent<RawImage>();
    background->SetTexture(SpriteFactory::VerticalGradient(Hex(0xF0E8FF), Hex(0xB58CFF)));
    background->SetRaycastTarget(false);
    auto* safe = Fill("SafeArea", root->transform());
    safe->gameObject().AddComponent<Toolkit::SafeAreaRectTransform>()->Apply();
    Transform& s = safe->transform();

    auto* screen = root->gameObject().AddComponent<ShopScreenView>();
    screen->screenType = Navigation::LobbyScreenType::Shop;
    screen->viewTemplates = ShopViewTemplates();

    // The title covers 235 to 345 below the safe top, which leaves 35 before the list starts at
    // 380.
    auto* title = Place("Title", s, {0.5f, 1.0f}, {0.0f, -290.0f}, {800.0f, 110.0f});
    Localize(ShadedLabel(title->transform(), "Shop", 84, glm::vec4(1.0f), Hex(0x4A2A9E, 0.5f), 6.0f), "ui_shop");

    auto* viewport = RectTransform::Create("Offers", &s);
    viewport->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    viewport->SetOffsetMin({0.0f, ListBottom});
    viewport->SetOffsetMax({0.0f, -ListTop});
    // Clips cards that scroll past the list's bounds, which would otherwise show over the title
    // and the navigation bar.
    viewport->gameObject().AddComponent<RectMask2D>();
    // Catches drags that start between the cards.
    viewport->gameObject().AddComponent<Image>()->SetColor(glm::vec4(0.0f));
    auto* scroll = viewport->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;

    auto* content = RectTransform::Create("Content", &viewport->transform());
    // The content hangs from the viewport's top with its pivot there, so it grows downwards as
    // groups arrive and the first group starts in view. Its width follows the viewport; the height
    // of 0 is a start value that the fitter below replaces.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    content->SetAnchoredPosition({0.0f, 0.0f});
    auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
    column->spacing = 30.0f;
    column->padding = {50.0f, 50.0f, 10.0f, 40.0f};
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(content);
    screen->_scrollViewContainer = scroll;
    screen->_scrollViewContentContainer = content;

    // The shades are made after the content so that they are drawn above the cards.
    EdgeShade(viewport->transform(), *scroll, true);
    EdgeShade(viewport->transform(), *scroll, false);
    return &root->gameObject();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
