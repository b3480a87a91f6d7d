/*
 * Fills the selected model's panel from the models service and decides what its one button does.
 * Initialize subscribes the click and reads the selection once; the id and action stored then are
 * what later presses act on. An id of 0 means nothing is shown, and both PlayButton and the click
 * handler check for it.
 */
#include "lobby/selection/SelectedModelView.h"

#include "application/links/Links.h"
#include "application/localization/LocalizeText.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTexture.h"
#include "lobby/selection/LobbyGameStarter.h"
#include "meta/models/IModelsService.h"
#include "persistence/itementities/VisualParameterComponent.h"
#include "persistence/items/IItemsManager.h"

namespace Kestrum::ApplicationState::LobbyState::Selection {

using Infrastructure::Links::FindLink;

// Returns null for a missing or zero-sized picture, so the caller can leave the current sprite in
// place.
std::shared_ptr<Engine::Sprite> SelectedModelView::LoadIconSprite(const std::string& resourcePath) {
    auto texture = Engine::Texture2D::Load(resourcePath);
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    return Engine::Sprite::Create(Engine::UiTexture::Create(texture->width(), texture->height(),
                                                            Engine::TextureFormat::Rgba8, texture->GetRawPixels()));
}

// The stored subscription id keeps a repeated call from adding a second handler, while the panel
// is still refreshed.
void SelectedModelView::Initialize() {
    if (actionButton && !_clickSubscription) {
        Engine::Ref<SelectedModelView> self(this);
        _clickSubscription = actionButton->onClick.Subscribe([self] {
            if (self) self->OnActionClicked();
        });
    }
    ShowSelectedModel();
}

void SelectedModelView::Dispose() {
    if (actionButton && _clickSubscription) actionButton->onClick.Unsubscribe(_clickSubscription);
    // Clearing the id lets a later Initialize subscribe again.
    _clickSubscription = 0;
}

Engine::Button* SelectedModelView::PlayButton() const { return _modelId != 0 ? actionButton.Get() : nullptr; }

void SelectedModelView::ShowSelectedModel() {
    auto* models = FindLink<Meta::Models::IModelsService>();
    const auto* model = models ? models->GetSelectedModel() : nullptr;
    const auto* parameters = model ? model->GetComponent<Meta::Models::ModelParametersComponent>() : nullptr;
    // A missing service, selection or parameters component all end here, with the button hidden
    // and the id back at 0.
    if (!parameters) {
        Engine::Log::Error("[SelectedModelView] There is no model to show");
        _modelId = 0;
        if (actionButton) actionButton->gameObject().SetActive(false);
        return;
    }
    const Meta::Models::ModelConfig& config = parameters->Data;
    _modelId = config.id;

    const auto* visual = model->GetComponent<Infrastructure::ItemEntities::VisualParameterComponent>();
    if (icon)
        if (auto sprite = LoadIconSprite(visual ? visual->GetIcon() : "ItemsIcons/" + std::to_string(config.id)))
            icon->SetSprite(sprite);
    if (nameLabel) {
        if (auto key = visual ? visual->GetNameLKey() : std::nullopt) {
            // Switched back on because the other branch leaves the localizer disabled.
            nameLabel->SetEnabled(true);
            nameLabel->Localize(*key);
        } else if (auto* text = nameLabel->GetComponent<Engine::Text>()) {
            nameLabel->SetEnabled(false);  // the catalogue's own name, not a key
            text->SetText(config.name);
        }
    }
    if (piecesLabel) piecesLabel->SetText(std::to_string(config.bricksCount));

    auto* items = FindLink<Infrastructure::Items::IItemsManager>();
    // `models` cannot be null here, since the parameters were reached through it.
    const std::size_t progress = models->GetModelProgress(config.id).size();
    // With 120 bricks on an owned model, progress of 120 gives Rebuild, 30 gives Continue and 0
    // gives Play. The positive brick count keeps a model without bricks from counting as finished
    // at 0 >= 0.
    if (items && items->HasItem(config.id) && config.bricksCount > 0 &&
        progress >= static_cast<std::size_t>(config.bricksCount))
        _action = Action::Rebuild;
    else if (progress > 0)
        _action = Action::Continue;
    else
        _action = Action::Play;
    // Indexed by the action's value, so the order must follow the Action enum.
    static const char* const keys[] = {"ui_start", "ui_continue", "ui_rebuild"};
    for (auto& label : actionLabels)
        if (label) label->Localize(keys[static_cast<int>(_action)]);
    if (actionButton) actionButton->gameObject().SetActive(true);
}

void SelectedModelView::OnActionClicked() {
    if (_modelId == 0) return;
    if (_action == Action::Rebuild)
        LobbyGameStarter::RebuildSelectedModel();
    else
        LobbyGameStarter::StartGame();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
