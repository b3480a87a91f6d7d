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
#include "lobby/builders/ShelvesSelectionBuilder.h"
#include "lobby/navigation/BaseScreenView.h"
#include "lobby/screens/BannersUI.h"
#include "lobby/screens/LobbyScreenView.h"
#include "lobby/selection/SelectedModelView.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

using namespace Kestrum::Engine;
using namespace Kestrum::Toolkit::UiKit;
using Navigation::LobbyScreenType;

namespace {

struct ScreenLook {
    glm::vec4 skyTop;
    glm::vec4 skyBottom;
    glm::vec4 card;
    glm::vec4 glow;
};

/// The screen's root with its background; answers the safe area the content goes in.
RectTransform* ScreenRoot(Transform* parent, const char* name, const ScreenLook& look, RectTransform*& root) {
    root = FillRoot(name, parent);
    auto* sky = Fill("Background", root->transform());
    auto* image = sky->gameObject().AddComponent<RawImage>();
    image->SetTexture(SpriteFactory::VerticalGradient(look.skyBottom, look.skyTop));
    image->SetRaycastTarget(false);
    auto* safe = Fill("SafeArea", root->transform());
    safe->gameObject().AddComponent<Toolkit::SafeAreaRectTransform>()->Apply();
    return safe;
}

/// The model card in the middle and the big button under it: the main screen until the
/// layout's own selection arrives.
Selection::SelectedModelView* SelectedModel(Transform& area, const ScreenLook& look) {
    auto* view = area.gameObject().AddComponent<Selection::SelectedModelView>();

    const glm::vec2 cardSize(780.0f, 880.0f);
    DropShadow(area, {0.5f, 0.5f}, {0.0f, 130.0f}, cardSize, 64, 0.18f, 14.0f);
    auto* card = Place("ModelCard", area, {0.5f, 0.5f}, {0.0f, 130.0f}, cardSize);
    Rounded(*card, 64, look.card);
    Transform& c = card->transform();
    auto* glow = Place("Glow", c, {0.5f, 1.0f}, {0.0f, -330.0f}, {700.0f, 700.0f});
    auto* glowImage = glow->gameObject().AddComponent<Image>();
    glowImage->SetSprite(Toolkit::ShapeSprites::Glow(256));
    glowImage->SetColor(look.glow);
    glowImage->SetRaycastTarget(false);
    auto* icon = Place("ModelIcon", c, {0.5f, 1.0f}, {0.0f, -330.0f}, {540.0f, 540.0f});
    auto* iconImage = icon->gameObject().AddComponent<Image>();
    iconImage->SetRaycastTarget(false);
    iconImage->SetPreserveAspect(true);
    view->icon = iconImage;

    auto* name =
        Label(Place("ModelName", c, {0.5f, 0.0f}, {0.0f, 230.0f}, {700.0f, 96.0f})->transform(), "", 66, Palette::Ink);
    view->nameLabel = name->gameObject().AddComponent<Infrastructure::Localization::LocalizeText>();

    auto* pieces = Place("Pieces", c, {0.5f, 0.0f}, {0.0f, 120.0f}, {420.0f, 84.0f});
    Rounded(*pieces, 42, Palette::Track);
    Localize(*Label(Place("Caption", pieces->transform(), {0.0f, 0.5f}, {130.0f, 0.0f}, {220.0f, 84.0f})->transform(),
                    "Pieces", 38, Palette::MutedInk),
             "ui_pieces");
    view->piecesLabel =
        Label(Place("Count", pieces->transform(), {1.0f, 0.5f}, {-90.0f, 0.0f}, {150.0f, 84.0f})->transform(), "0", 44,
              Palette::Ink);

    RectTransform* face = nullptr;
    auto* start = ChunkyButton("ActionButton", area, {0.5f, 0.5f}, {0.0f, -480.0f}, {640.0f, 200.0f}, Palette::Green,
                               Palette::GreenDeep, &face);
    auto labels = ShadedLabel(face->transform(), "Start", 76, glm::vec4(1.0f), Hex(0x1F7A36, 0.55f), 5.0f);
    for (Text* label : {labels.shade, labels.front})
        view->actionLabels.emplace_back(label->gameObject().AddComponent<Infrastructure::Localization::LocalizeText>());
    start->gameObject().AddComponent<Toolkit::IdleBounce>();
    ClickSound(*start, Infrastructure::Sound::SoundType::ButtonClickType2);
    view->actionButton = start;
    return view;
}

/// The banner block with the free-coins button, shown by the free coin pack's rule.
void Banners(Transform& area, Transform& screen) {
    auto* banners = screen.gameObject().AddComponent<Screens::BannersUI>();
    RectTransform* face = nullptr;
    auto* button = ChunkyButton("FreeCoinsButton", area, {0.0f, 1.0f}, {190.0f, -300.0f}, {300.0f, 120.0f},
                                Palette::Orange, Palette::OrangeDeep, &face);
    Coin(face->transform(), {0.0f, 0.5f}, {10.0f, 0.0f}, 96.0f);
    Localize(*Label(Place("Text", face->transform(), {0.5f, 0.5f}, {40.0f, 0.0f}, {200.0f, 100.0f})->transform(),
                    "Free coins", 34, glm::vec4(1.0f)),
             "ui_free_coins");
    ClickSound(*button);
    banners->freeCoinsButton = button;
    button->gameObject().SetActive(false);
}

/// The main screen with the model selection `selection` builds in its safe area.
GameObject* LobbyScreen(Transform* parent, const char* name, const ScreenLook& look,
                        const std::function<Selection::BaseModelSelectionView*(Transform& area)>& selection) {
    RectTransform* root = nullptr;
    RectTransform* safe = ScreenRoot(parent, name, look, root);
    auto* screen = root->gameObject().AddComponent<Screens::LobbyScreenView>();
    screen->screenType = LobbyScreenType::Lobby;
    screen->modelSelectionView = selection(safe->transform());
    Banners(safe->transform(), root->transform());
    return &root->gameObject();
}

}  // namespace

GameObject* BuildLobbyScreenVariantA(Transform* parent) {
    const ScreenLook look{Hex(0x7FC8FF), Hex(0xE4F4FF), glm::vec4(1.0f), Hex(0xFFF3B0, 0.9f)};
    return LobbyScreen(parent, "LobbyScreenVariantA", look,
                       [&look](Transform& area) { return SelectedModel(area, look); });
}

GameObject* BuildLobbyScreenVariantB(Transform* parent) {
    return LobbyScreen(parent, "LobbyScreenVariantB",
                       {Hex(0x5AA9F0), Hex(0xCDE9FF), Hex(0xFFFDF6), Hex(0xBFE3FF, 0.9f)}, BuildShelvesSelection);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
