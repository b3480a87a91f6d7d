/*
 * Keeps three things in step: the sliding shelves, the selected model held by the models service,
 * and the action button beneath. Slot taps, the my-model button and item changes move both the
 * shelves and the service's selection, then have SetupModelActionButton choose the button again.
 * Arrows and swipes only slide the shelves and put the my-model button in its place, so the
 * selected model survives browsing. Initialize must come first because it creates the shelves,
 * without which the handlers select nothing; Dispose detaches the callbacks.
 */
#include "lobby/selection/ModelSelectionViewVariantB.h"

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tutorial/TutorialGating.h"
#include "lobby/mediator/LobbyMediator.h"
#include "meta/models/IModelsService.h"
#include "persistence/items/IItemsManager.h"

namespace Kestrum::ApplicationState::LobbyState::Selection {

using Features::Tutorial::TutorialGating;
using Infrastructure::Items::IItemsManager;
using Infrastructure::Links::FindLink;
using Infrastructure::Services::ServicesProvider;
using Meta::Models::IModelsService;

void ModelSelectionViewVariantB::Initialize() {
    // An existing controller marks setup as done, so a repeated call neither builds the shelves
    // twice nor doubles the subscriptions.
    if (_shelves) return;
    auto* mediator = Mediator::LobbyMediator::Instance();
    _shelves = std::make_unique<Shelves::ShelvesController>(mediator ? mediator->LobbyFactory() : nullptr,
                                                            shelfContainer.Get());
    Engine::Ref<ModelSelectionViewVariantB> self(this);
    _shelves->Initialize([self](Shelves::ShelfSlotView& slot) {
        if (self) self->OnSlotClicked(slot);
    });
    // Has to precede ShowCurrentModel: this Initialize switches all action buttons off, so in the
    // reverse order it would hide the button just chosen.
    if (buttonsBehaviour)
        buttonsBehaviour->Initialize([self] {
            if (self) self->OnMyModelClicked();
        });
    RefreshTotalProgress();
    ShowCurrentModel();

    if (nextShelfButton)
        _nextSubscription = nextShelfButton->onClick.Subscribe([self] {
            if (self) self->OnShelfStep(+1);
        });
    if (previousShelfButton)
        _previousSubscription = previousShelfButton->onClick.Subscribe([self] {
            if (self) self->OnShelfStep(-1);
        });
    if (swipeArea)
        _swipeSubscription = swipeArea->OnSwipe.Subscribe([self](int step) {
            if (self) self->OnShelfStep(step);
        });
    if (auto* items = FindLink<IItemsManager>())
        _itemsSubscription = items->ItemChangedEvent().Subscribe([self](std::int32_t id) {
            if (self) self->OnItemChanged(id);
        });
}

// A zero id means nothing was subscribed. Clearing the ids at the end lets a second call pass over
// the unsubscribing.
void ModelSelectionViewVariantB::Dispose() {
    if (nextShelfButton && _nextSubscription) nextShelfButton->onClick.Unsubscribe(_nextSubscription);
    if (previousShelfButton && _previousSubscription) previousShelfButton->onClick.Unsubscribe(_previousSubscription);
    if (swipeArea && _swipeSubscription) swipeArea->OnSwipe.Unsubscribe(_swipeSubscription);
    if (auto* items = FindLink<IItemsManager>(); items && _itemsSubscription)
        items->ItemChangedEvent().Unsubscribe(_itemsSubscription);
    _nextSubscription = _previousSubscription = _swipeSubscription = _itemsSubscription = 0;
    if (buttonsBehaviour) buttonsBehaviour->Dispose();
}

Engine::Button* ModelSelectionViewVariantB::PlayButton() const {
    ModelActionButton* current = buttonsBehaviour ? buttonsBehaviour->CurrentButton() : nullptr;
    if (!current) return nullptr;
    // Buying, video and gift states yield null even though their button is on screen, because
    // pressing them does not start a build.
    switch (current->State) {
        case ModeActionButtonState::Play:
        case ModeActionButtonState::Continue:
        case ModeActionButtonState::Rebuild: return current->button.Get();
        default: return nullptr;
    }
}

void ModelSelectionViewVariantB::RefreshTotalProgress() {
    auto* models = FindLink<IModelsService>();
    if (!totalProgressText || !models) return;
    // With 3 models completed out of 12 in the catalogue the label reads "3/12".
    totalProgressText->SetText(
        Engine::Format("{0}/{1}", models->GetCompletedModelsCount(), models->AllModelsItemEntitiesList().size()));
}

// Reads the selection back from the service, so a caller that wants another model shown must
// select it there first. With no selection the shelves are asked for id 0. When they refuse the
// id, the action button stays as it was.
void ModelSelectionViewVariantB::ShowCurrentModel() {
    auto* models = FindLink<IModelsService>();
    const auto* selected = models ? models->GetSelectedModel() : nullptr;
    const std::int32_t id = selected ? selected->Id : 0;
    if (_shelves && _shelves->TrySelectShelfByModelId(id)) {
        if (buttonsBehaviour) buttonsBehaviour->SetupModelActionButton();
        Engine::Log::Info("[ModelSelectionMediator] Model {0} selected", id);
    } else {
        Engine::Log::Error("[ModelSelectionMediator] Model {0} not found", id);
    }
}

void ModelSelectionViewVariantB::OnSlotClicked(Shelves::ShelfSlotView& slot) {
    if (!TutorialGating::LobbyControlsEnabled() || !_shelves) return;
    const std::int32_t id = slot.Id;
    // The shelves are asked before the service is told, so an id they refuse never becomes the
    // selected model.
    if (!_shelves->TrySelectShelfByModelId(id)) {
        Engine::Log::Info("[ModelSelectionMediator] Model {0} not found", id);
        return;
    }
    if (auto* models = ServicesProvider::RequireService<IModelsService>("ModelSelectionViewVariantB"))
        models->SetModelSelected(id);
    if (buttonsBehaviour) buttonsBehaviour->SetupModelActionButton();
    Engine::Log::Info("[ModelSelectionMediator] Model {0} selected", id);
}

// Only the sign of the step counts: +3 moves one shelf forward, while 0 and negative values move
// one back. Steps that arrive during a slide are dropped, not queued.
void ModelSelectionViewVariantB::OnShelfStep(int step) {
    if (!TutorialGating::LobbyControlsEnabled() || !_shelves) return;
    if (_shelves->IsAnimating()) return;
    if (step > 0)
        _shelves->SelectNextShelf();
    else
        _shelves->SelectPreviousShelf();
    if (buttonsBehaviour) buttonsBehaviour->ShowMyModelButton();
}

// Brings the shelves back to the selected model after browsing; SetupModelActionButton then hides
// the my-model button. There is no tutorial check because this view shows that button only from
// OnShelfStep, which has one.
void ModelSelectionViewVariantB::OnMyModelClicked() {
    auto* models = ServicesProvider::RequireService<IModelsService>("ModelSelectionViewVariantB");
    const auto* selected = models ? models->GetSelectedModel() : nullptr;
    std::int32_t id = selected ? selected->Id : 0;
    if (_shelves && _shelves->TrySelectModelIfUnlocked(id, id)) {
        models->SetModelSelected(id);
        if (buttonsBehaviour) buttonsBehaviour->SetupModelActionButton();
        Engine::Log::Info("[ModelSelectionView] Model {0} selected", id);
    } else {
        Engine::Log::Info("[ModelSelectionView] Model {0} not found", id);
    }
}

void ModelSelectionViewVariantB::OnItemChanged(std::int32_t id) {
    // Item events also report ids that have no slot here; those must not touch the selection.
    if (!_shelves || !_shelves->FindSlot(id)) return;
    // A changed model becomes the selected one, even if the player had picked another. This comes
    // before ShowCurrentModel, which would otherwise bring up the earlier selection.
    if (auto* models = ServicesProvider::RequireService<IModelsService>("ModelSelectionViewVariantB"))
        models->SetModelSelected(id);
    RefreshTotalProgress();
    ShowCurrentModel();
    // Played last, once ShowCurrentModel has brought the model's shelf into view.
    _shelves->PlaySelectedModelUnlockAnimation(id);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
