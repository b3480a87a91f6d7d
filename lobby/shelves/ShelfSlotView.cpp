/*
 * Drives one slot through its states: empty after Initialize, then filled by SetModel or turned
 * into a placeholder. SetModel stores the entity, sets up the looks and subscriptions, and lets
 * SetupState choose between the owned and locked display from the items manager. While the slot is
 * locked, item changes refresh its price. Selection and the unlock animation work on top of that
 * state, and OnDestroy ends the subscriptions.
 */
#include "lobby/shelves/ShelfSlotView.h"

#include <algorithm>
#include <cmath>

#include "application/assets/IAssetsCoreService.h"
#include "application/assets/ModelAssetsConfig.h"
#include "application/links/Links.h"
#include "application/toolkit/UiTweens.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/shelves/ModelIconCache.h"
#include "lobby/shelves/ModelPrice.h"
#include "lobby/shelves/SlotSparkles.h"
#include "meta/models/IModelsService.h"
#include "meta/models/ModelParametersComponent.h"
#include "persistence/itementities/VisualParameterComponent.h"
#include "persistence/items/IItemsManager.h"

namespace Kestrum::ApplicationState::LobbyState::Shelves {

using Engine::RectTransform;
using Infrastructure::Links::FindLink;

namespace {

// Both overloads accept an unset reference, so a template may leave out parts of the slot.
void Show(const Engine::Ref<Engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

template <class T>
void Show(const Engine::Ref<T>& component, bool show) {
    if (component) component->gameObject().SetActive(show);
}

}  // namespace

void ShelfSlotView::ShowProgress(bool show) {
    Show(progressText, show);
    Show(progressContainer, show);
}

namespace {

// The assets config's icon wins when it is set, then the visual component's, and last a path built
// from the id, such as "ItemsIcons/12" for 12.
std::string IconPath(const Infrastructure::ItemEntities::ItemEntity& entity) {
    if (auto* assets = FindLink<Infrastructure::Assets::IAssetsCoreService>())
        if (const auto* config = assets->GetModelAssetsConfigById(entity.Id);
            config && !config->modelIconSprite.empty())
            return config->modelIconSprite;
    const auto* visual = entity.GetComponent<Infrastructure::ItemEntities::VisualParameterComponent>();
    return visual ? visual->GetIcon() : "ItemsIcons/" + std::to_string(entity.Id);
}

}  // namespace

// Id, the entity and the subscriptions are kept. IsEmpty is what makes ContainsModelId and
// OnItemChanged ignore the old model, and a later SetModel reuses the subscriptions.
void ShelfSlotView::Initialize() {
    IsEmpty = true;
    IsUnlock = false;
    _isComingSoon = false;
    _progress.reset();
    if (button) button->SetInteractable(false);
    gameObject().SetActive(false);
    Show(priceContainer, false);
    Show(completeImage, false);
    ShowProgress(false);
    Show(comingSoon, false);
    if (selectedParticles) selectedParticles->Stop();
    if (unlockParticles) unlockParticles->Stop();
    ToggleStars(false, 0);
}

void ShelfSlotView::SetModel(const Infrastructure::ItemEntities::ItemEntity& itemEntity, ClickCallback onClick) {
    gameObject().SetActive(true);
    Show(modelContainer, true);
    // The slot keeps its own copy, which SetupState and UpdatePrice read, so it has to be stored
    // before SetupState runs.
    _entity = itemEntity;
    Id = itemEntity.Id;

    // When the icon cannot be loaded, the images keep the sprites they had.
    if (const ModelIcon* icon = ModelIconCache::Get(IconPath(itemEntity))) {
        if (modelBackgroundImage) modelBackgroundImage->SetSprite(icon->colour);
        if (modelImage) modelImage->SetSprite(icon->colour);
        if (imageEffect && imageEffect->greyscaleImage) imageEffect->greyscaleImage->SetSprite(icon->greyscale);
    }
    const auto* visual = itemEntity.GetComponent<Infrastructure::ItemEntities::VisualParameterComponent>();
    const auto* parameters = itemEntity.GetComponent<Meta::Models::ModelParametersComponent>();
    Infrastructure::Items::ItemRarity rarity =
        parameters ? parameters->Data.rarity : Infrastructure::Items::ItemRarity::Usual;
    // A rarity given by the visual component overrides the one in the model's config.
    if (visual)
        if (auto fromLooks = visual->GetRarity()) rarity = *fromLooks;
    if (rarityImage && visual) rarityImage->SetColor(visual->GetRarityColor());
    // The stars are one more than the rarity's value, so a value of 0 still shows one star.
    ToggleStars(true, static_cast<int>(rarity) + 1);

    _onClick = std::move(onClick);
    if (button) {
        // Subscribed once per slot. The handler reads _onClick at the time of the press, so
        // refilling the slot changes the callback without a second subscription.
        if (!_clickSubscription) {
            Engine::Ref<ShelfSlotView> self(this);
            _clickSubscription = button->onClick.Subscribe([self] {
                if (self && self->_onClick) self->_onClick(*self);
            });
        }
        button->SetInteractable(true);
    }
    IsEmpty = false;
    if (auto* items = FindLink<Infrastructure::Items::IItemsManager>(); items && !_itemsSubscription) {
        Engine::Ref<ShelfSlotView> self(this);
        _itemsSubscription = items->ItemChangedEvent().Subscribe([self](std::int32_t id) {
            if (self) self->OnItemChanged(id);
        });
    }
    SetupState();
}

// Owning the item is what unlocks a slot; progress matters only after that.
void ShelfSlotView::SetupState() {
    auto* items = FindLink<Infrastructure::Items::IItemsManager>();
    auto* models = FindLink<Meta::Models::IModelsService>();
    const auto* parameters = _entity ? _entity->GetComponent<Meta::Models::ModelParametersComponent>() : nullptr;
    if (items && items->HasItem(Id)) {
        IsUnlock = true;
        Show(priceContainer, false);
        const std::size_t installed = models ? models->GetModelProgress(Id).size() : 0;
        const int bricks = parameters ? parameters->Data.bricksCount : 0;
        // With 30 of 120 bricks placed this is 0.25, shown as "25%" with a quarter of the image
        // filled. A model without bricks, or without parameters, counts as finished instead of
        // dividing by zero.
        const float p = bricks > 0 ? static_cast<float>(installed) / static_cast<float>(bricks) : 1.0f;
        _progress = p;
        const bool finished = p >= 1.0f;
        Show(completeImage, finished);
        ShowProgress(!finished);
        if (progressText && !finished)
            progressText->SetText(Engine::Format("{0}%", static_cast<int>(std::lround(p * 100.0f))));
        if (modelImage) modelImage->SetFillAmount(p);
        return;
    }
    IsUnlock = false;
    _progress.reset();
    Show(completeImage, false);
    ShowProgress(false);
    // A locked icon is drawn whole and grey; the fill is reset because an owned model may have
    // left it partial.
    if (modelImage) modelImage->SetFillAmount(1.0f);
    if (imageEffect) imageEffect->SetGreyscale(1.0f);
    // Only models bought for currency show a price; other locked models show none.
    const bool forCurrency = parameters && parameters->Data.unlockType == Meta::Models::ModelUnlockType::BuyForCurrency;
    Show(priceContainer, forCurrency);
    if (forCurrency) UpdatePrice();
}

void ShelfSlotView::UpdatePrice() {
    const auto* parameters = _entity ? _entity->GetComponent<Meta::Models::ModelParametersComponent>() : nullptr;
    if (!parameters) return;
    const Meta::Models::ModelConfig& config = parameters->Data;
    if (priceText)
        priceText->SetText(Engine::Format("<color={0}>{1}</color>",
                                          ModelPrice::IsAffordable(config) ? AffordableColour : UnaffordableColour,
                                          config.price));
    // The icon's position in the list must match the cost type's value: type 1 shows priceIcons[1]
    // and hides the rest.
    for (std::size_t i = 0; i < priceIcons.size(); ++i)
        Show(priceIcons[i], static_cast<int>(i) == static_cast<int>(config.costType));
}

// The changed id is not compared with the paying item, so any change rechecks the price. Empty and
// unlocked slots have no price to refresh.
void ShelfSlotView::OnItemChanged(std::int32_t) {
    if (IsEmpty || IsUnlock) return;
    const auto* parameters = _entity ? _entity->GetComponent<Meta::Models::ModelParametersComponent>() : nullptr;
    if (parameters && parameters->Data.unlockType == Meta::Models::ModelUnlockType::BuyForCurrency) UpdatePrice();
}

// IsEmpty stays true, so Select and Deselect ignore the placeholder, while _isComingSoon keeps the
// shelf from putting a model into it.
void ShelfSlotView::ShowComingSoon() {
    gameObject().SetActive(true);
    Show(modelContainer, false);
    Show(comingSoon, true);
    _isComingSoon = true;
}

void ShelfSlotView::Select() {
    if (IsEmpty) return;
    _isSelected = true;
    if (selectedParticles) selectedParticles->Play();
    // The earlier tween is stopped first, or a quick select and deselect would have two of them
    // scaling the same container.
    _selectionTween.Kill();
    if (modelContainer)
        _selectionTween = Engine::TweenScale(modelContainer->transform(), SelectedScale, SelectionDuration);
    // Locked slots skip the preset and so stay grey while selected.
    if (IsUnlock && imageEffect) imageEffect->LoadPreset(selectedPreset);
    Engine::Log::Info("[ShelfSlotBehaviour] Slot Selected {0}]", Id);
}

void ShelfSlotView::Deselect() {
    if (IsEmpty) return;
    _isSelected = false;
    if (selectedParticles) selectedParticles->Stop();
    _selectionTween.Kill();
    if (modelContainer) _selectionTween = Engine::TweenScale(modelContainer->transform(), 1.0f, SelectionDuration);
    if (IsUnlock && imageEffect) imageEffect->Clear();
    Engine::Log::Info("[ShelfSlotBehaviour] Slot Deselected {0}]", Id);
}

// Sets the unlocked look directly, without asking the items manager. IsUnlock is set at once, so
// item changes no longer touch the price and a later Deselect clears the image effect.
void ShelfSlotView::PlayUnlockAnimation() {
    IsUnlock = true;
    _progress = 0.0f;
    if (imageEffect) {
        imageEffect->SetGreyscale(1.0f);
        imageEffect->RestartTweener();
    }
    Show(priceContainer, false);
    Show(completeImage, false);
    ShowProgress(true);
    if (progressText) progressText->SetText("0%");
    _unlockFill.Kill();
    // A locked icon is fully filled, so the fill runs from 1 down to 0, the starting point for
    // building progress.
    if (modelImage) _unlockFill = Toolkit::TweenFillAmount(*modelImage, 0.0f, UnlockFillDuration);
    if (selectedParticles) selectedParticles->Stop();
    if (unlockParticles) {
        unlockParticles->Play();
        // The selection sparkles come back once the burst is over, when the slot is still selected.
        _unlockParticlesEnd.Kill();
        Engine::Ref<ShelfSlotView> self(this);
        _unlockParticlesEnd = Engine::Tween::DelayedCall(unlockParticles->duration, [self] {
                                  if (self && self->_isSelected && self->selectedParticles)
                                      self->selectedParticles->Play();
                              }).SetLink(*this);
    }
}

void ShelfSlotView::ToggleStars(bool show, int count) {
    Show(starContainer, show);
    // Never more than the stars available: a count of 5 with 3 stars shows 3.
    const int shown = std::min(count, static_cast<int>(starsArray.size()));
    for (std::size_t i = 0; i < starsArray.size(); ++i) {
        const bool visible = show && static_cast<int>(i) < shown;
        Show(starsArray[i], visible);
        if (!visible) continue;
        // The stars shown sit centred in their row.
        auto& rect = RectTransform::Of(*starsArray[i]);
        // At a spacing of 40, three stars sit at -40, 0 and 40, and two at -20 and 20. The
        // vertical position is kept.
        rect.SetAnchoredPosition(
            {(static_cast<float>(i) - 0.5f * static_cast<float>(shown - 1)) * starSpacing, rect.anchoredPosition().y});
    }
}

// The ids are zeroed even when the manager or button is already gone, so a second call does
// nothing.
void ShelfSlotView::Unsubscribe() {
    if (_itemsSubscription)
        if (auto* items = FindLink<Infrastructure::Items::IItemsManager>())
            items->ItemChangedEvent().Unsubscribe(_itemsSubscription);
    _itemsSubscription = 0;
    if (_clickSubscription && button) button->onClick.Unsubscribe(_clickSubscription);
    _clickSubscription = 0;
}

void ShelfSlotView::OnDestroy() { Unsubscribe(); }

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
