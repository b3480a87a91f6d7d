/*
 * Shows one model at a time from a list and lets the player step through the list and buy, start,
 * continue or rebuild the model shown. BuildModelsList fills _models and puts _currentIndex on the
 * stored selection; ShowCurrentModel derives the widgets and the action button's state from that
 * entry, and OnAction reads the state back to choose what a press does. Steps and changed items
 * lead back into the same two methods. _shown records whether the last redraw found a model, and
 * press handling and the button getters depend on it.
 */
#include "lobby/selection/ModelSelectionViewVariantA.h"

#include <algorithm>
#include <cctype>

#include "application/links/Links.h"
#include "application/localization/LocalizeText.h"
#include "application/services/ServicesProvider.h"
#include "application/sound/SoundPlayerService.h"
#include "application/toolkit/PreviewRotation.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/tutorial/TutorialFingerView.h"
#include "game/tutorial/TutorialService.h"
#include "game/ui/TimerComponent.h"
#include "lobby/mediator/LobbyMediator.h"
#include "lobby/preview/ModelLobbyPreview.h"
#include "lobby/selection/LobbyGameStarter.h"
#include "meta/models/IModelsService.h"
#include "persistence/itemconfigs/ICostTypeManager.h"
#include "persistence/itementities/VisualParameterComponent.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ProgressParameter.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/analytics/IAnalyticService.h"

namespace Kestrum::ApplicationState::LobbyState::Selection {

using Infrastructure::Items::CostType;
using Infrastructure::Items::ItemParameters;
using Infrastructure::Links::FindLink;
using Infrastructure::Services::ServicesProvider;
using PreviewState = Preview::ModelLobbyPreview::State;

namespace {

// Null when the entity has no parameters component. The result points into the component's data,
// so look it up again after _models is rebuilt rather than keeping it.
const Meta::Models::ModelConfig* ConfigOf(const Infrastructure::ItemEntities::ItemEntity& model) {
    const auto* parameters = model.GetComponent<Meta::Models::ModelParametersComponent>();
    return parameters ? &parameters->Data : nullptr;
}

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool LobbyTutorialComplete() {
    auto* tutorial = Features::Tutorial::TutorialService::Instance();
    // Without a tutorial service the tutorial counts as complete, so stepping through the models
    // is not blocked.
    return !tutorial || tutorial->IsLobbyTutorialComplete();
}

/// The item the price of `costType` is paid in; 0 when there is no such mapping.
std::int32_t CostItemId(CostType costType) {
    auto* costTypes = FindLink<Infrastructure::ItemConfigs::ICostTypeManager>();
    const auto* parameters = costTypes ? costTypes->GetCostTypeParameters(costType) : nullptr;
    return parameters ? parameters->itemId : 0;
}

ItemParameters Amount(std::int32_t itemId, std::int32_t amount) {
    return ItemParameters(itemId, {std::make_shared<Infrastructure::Items::AmountParameter>(amount)});
}

}  // namespace

// ---- set-up ----

void ModelSelectionViewVariantA::Initialize() {
    // The preview is created once, and each subscription is guarded by its id, so a repeated call
    // adds no second handler.
    auto* mediator = Mediator::LobbyMediator::Instance();
    if (!_preview && mediator && mediator->LobbyFactory())
        if (Engine::GameObject* root = mediator->LobbyFactory()->CreateModelLobbyPreview())
            _preview = root->GetComponent<Preview::ModelLobbyPreview>();
    if (auto* preview = _preview.Get()) {
        preview->pictureImage = previewImage;
        if (preview->previewRotation && previewImage) preview->previewRotation->pressArea = &previewImage->gameObject();
    } else {
        Engine::Log::Error("[ModelSelectionViewVariantA] There is no model preview");
    }

    // The handlers below share this reference and test it before use instead of capturing a bare
    // this.
    Engine::Ref<ModelSelectionViewVariantA> self(this);
    if (auto* items = FindLink<Infrastructure::Items::IItemsManager>(); items && !_itemSubscription)
        _itemSubscription = items->ItemChangedEvent().Subscribe([self](std::int32_t id) {
            if (self) self->OnItemChanged(id);
        });
    if (actionButton && !_actionSubscription)
        _actionSubscription = actionButton->ActionEvent.Subscribe([self] {
            if (self) self->OnAction();
        });
    if (nextButton && !_nextSubscription)
        _nextSubscription = nextButton->onClick.Subscribe([self] {
            if (self) self->ActionNext();
        });
    if (previousButton && !_previousSubscription)
        _previousSubscription = previousButton->onClick.Subscribe([self] {
            if (self) self->ActionPrev();
        });
    StartRoutine(InitializeRoutine());
}

Engine::Routine ModelSelectionViewVariantA::InitializeRoutine() {
    BuildModelsList();
    // The model is chosen in one frame and drawn in the next; until the redraw, _shown and the
    // button keep what they had before.
    co_await Engine::NextFrame();
    ShowCurrentModel();
    auto* tutorial = Features::Tutorial::TutorialService::Instance();
    // The hint belongs between the two tutorials: the model part is done and the lobby part is
    // not. LobbyGameStarter marks the lobby part complete when a game is loaded.
    if (tutorial && tutorial->IsModelTutorialComplete() && !tutorial->IsLobbyTutorialComplete() && tutorialPartTwo)
        tutorialPartTwo->ShowTutorialElement();
}

void ModelSelectionViewVariantA::Dispose() {
    if (_itemSubscription)
        if (auto* items = FindLink<Infrastructure::Items::IItemsManager>())
            items->ItemChangedEvent().Unsubscribe(_itemSubscription);
    if (actionButton && _actionSubscription) actionButton->ActionEvent.Unsubscribe(_actionSubscription);
    if (nextButton && _nextSubscription) nextButton->onClick.Unsubscribe(_nextSubscription);
    if (previousButton && _previousSubscription) previousButton->onClick.Unsubscribe(_previousSubscription);
    // Zeroed ids make a second Dispose harmless, as from an explicit call followed by OnDestroy,
    // and let Initialize subscribe again.
    _itemSubscription = _actionSubscription = _nextSubscription = _previousSubscription = 0;
}

Engine::Button* ModelSelectionViewVariantA::PlayButton() const {
    if (!_shown || !actionButton) return nullptr;
    const ButtonState state = actionButton->CurrentState();
    // A finished model yields null, because pressing Rebuild resets it without starting a game;
    // once the reset has moved the button to Start, it is returned here.
    return state == ButtonState::Start || state == ButtonState::Continue ? actionButton->button.Get() : nullptr;
}

Engine::Button* ModelSelectionViewVariantA::UnlockButton() const {
    if (!_shown || !actionButton) return nullptr;
    const ButtonState state = actionButton->CurrentState();
    // AdsBuy counts as an unlock too, so a caller pressing this button may start a video instead
    // of a purchase.
    return state == ButtonState::Buy || state == ButtonState::AdsBuy ? actionButton->button.Get() : nullptr;
}

std::int32_t ModelSelectionViewVariantA::ShownModelId() const {
    // 0 stands for no model. The video callbacks compare this id with the one they remembered, to
    // notice that the player has moved on.
    return _shown && _currentIndex < static_cast<int>(_models.size()) ? _models[_currentIndex].Id : 0;
}

// ---- the list and the shown model ----

void ModelSelectionViewVariantA::BuildModelsList() {
    auto* models = FindLink<Meta::Models::IModelsService>();
    _models = models ? models->GetModelForSelectionVariantA() : std::vector<ItemEntity>{};
    _currentIndex = 0;
    const ItemEntity* selected = models ? models->GetSelectedModel() : nullptr;
    // With no stored selection the predicate matches nothing, and the first model of the list
    // becomes the selected one below.
    auto found = std::find_if(_models.begin(), _models.end(),
                              [&](const ItemEntity& model) { return selected && model.Id == selected->Id; });
    // A list with entries implies that the service exists, since without it the list was set empty
    // above; that is why models is used unchecked in the last branch.
    if (found != _models.end())
        _currentIndex = static_cast<int>(found - _models.begin());
    else if (!_models.empty())
        models->SetModelSelected(_models.front().Id);  // the stored model is not offered here
}

void ModelSelectionViewVariantA::ShowCurrentModel() {
    const ItemEntity* model =
        _currentIndex < static_cast<int>(_models.size()) ? &_models[static_cast<std::size_t>(_currentIndex)] : nullptr;
    const Meta::Models::ModelConfig* config = model ? ConfigOf(*model) : nullptr;
    // Covers an empty list and an entity without parameters. Clearing _shown makes both button
    // getters return null and OnAction ignore presses.
    if (!config) {
        Engine::Log::Error("[ModelSelectionViewVariantA] There is no model to show");
        _shown = false;
        if (actionButton) actionButton->gameObject().SetActive(false);
        return;
    }
    _shown = true;
    if (actionButton) actionButton->gameObject().SetActive(true);
    auto* models = FindLink<Meta::Models::IModelsService>();
    auto* items = FindLink<Infrastructure::Items::IItemsManager>();
    // Progress is stored as a collection, and its size is taken as the number of bricks installed.
    const auto installed = static_cast<std::int32_t>(models ? models->GetModelProgress(config->id).size() : 0);
    const std::int32_t bricks = config->bricksCount;

    // The preview gets the model with a neutral state first; the branches below settle the state
    // once ownership and progress are known.
    if (_preview) _preview->SetModel(*model, PreviewState::None);
    if (modelNameLabel) {
        const auto* visual = model->GetComponent<Infrastructure::ItemEntities::VisualParameterComponent>();
        if (auto key = visual ? visual->GetNameLKey() : std::nullopt) {
            // Enabled again because an earlier model without a key may have switched the localizer
            // off.
            modelNameLabel->SetEnabled(true);
            modelNameLabel->Localize(*key);
        } else if (auto* text = modelNameLabel->GetComponent<Engine::Text>()) {
            modelNameLabel->SetEnabled(false);  // the catalogue's own name, not a key
            text->SetText(config->name);
        }
    }

    const bool finished = installed >= bricks;
    // A model is owned when the inventory has an item with the model's own id. For an owned model
    // of 120 bricks, 0 installed gives Start, 45 gives Continue and 120 gives Rebuild.
    if (items && items->HasItem(config->id)) {
        if (installed > 0) {
            if (_preview) _preview->SetState(PreviewState::InProgress);
            if (actionButton) {
                if (finished)
                    actionButton->SetRebuildState(config->rewardForBuild);
                else
                    actionButton->SetContinueState();
            }
        } else {
            if (_preview) _preview->SetState(PreviewState::Empty);
            if (actionButton) actionButton->SetStartState();
        }
        if (lockObject) lockObject->SetActive(false);
        if (buildingProgressObject) buildingProgressObject->SetActive(!finished);
        if (bricksCountObject) bricksCountObject->SetActive(finished);
    } else {
        if (_preview) _preview->SetState(PreviewState::Buy);
        if (lockObject) lockObject->SetActive(true);
        if (buildingProgressObject) buildingProgressObject->SetActive(false);
        if (bricksCountObject) bricksCountObject->SetActive(true);
        // Decides between Buy and AdsBuy, and the price is filled in for both, since no-thanks can
        // switch to Buy later without another redraw. Without an items manager the model counts as
        // not affordable.
        const bool affordable = items && items->HasAmount(CostItemId(config->costType), config->price);
        if (actionButton) {
            if (affordable)
                actionButton->SetBuyState();
            else
                actionButton->SetAdsBuyState();
            // The no-thanks control of the video state leads to the price, shown in red.
            actionButton->UpdatePrice(config->price, config->costType, affordable);
        }
    }

    ShowProgress(installed, bricks);
    if (piecesCountLabel) piecesCountLabel->SetText(std::to_string(bricks));
    // The index counts from zero and the label from one: index 0 of 12 models reads "1/12".
    if (modelsCountLabel)
        modelsCountLabel->SetText(Engine::Format("{0}/{1}", _currentIndex + 1, static_cast<int>(_models.size())));
    // A time of 0 means there is no record yet, and the record object is hidden.
    const std::int32_t record = models ? models->GetModelRecordTime(config->id) : 0;
    if (recordObject) recordObject->SetActive(record > 0);
    if (recordTimeLabel && record > 0)
        recordTimeLabel->SetText(GameState::UI::TimerComponent::FormatTime(static_cast<float>(record)));
}

void ModelSelectionViewVariantA::ShowProgress(std::int32_t installed, std::int32_t bricks) {
    // 30 of 120 bricks fill 0.25 of the bar; the cast keeps the division from being an integer
    // one. A model with no bricks gives an empty bar instead of a division by zero, and surplus
    // progress stops at 1.
    if (progressSlider)
        progressSlider->SetFillAmount(bricks > 0 ? std::clamp(static_cast<float>(installed) / bricks, 0.0f, 1.0f)
                                                 : 0.0f);
    if (progressText) progressText->SetText(Engine::Format("{0}/{1}", installed, bricks));
}

void ModelSelectionViewVariantA::ActionNext() { Step(1); }

void ModelSelectionViewVariantA::ActionPrev() { Step(-1); }

void ModelSelectionViewVariantA::Step(int by) {
    // Until the lobby tutorial is complete the arrows do nothing, which keeps the player on the
    // selected model.
    if (!LobbyTutorialComplete() || _models.empty()) return;
    const int count = static_cast<int>(_models.size());
    // Wraps at both ends. A C++ remainder keeps the sign of its left side, hence the added count:
    // with 5 models, one step back from 0 gives (-1 + 5) % 5 = 4, and one step on from 4 gives 0.
    _currentIndex = ((_currentIndex + by) % count + count) % count;
    // The selection is stored as well as shown, because LobbyGameStarter works from the service's
    // selected model and not from this view's index.
    if (auto* models = ServicesProvider::RequireService<Meta::Models::IModelsService>("ModelSelectionViewVariantA"))
        models->SetModelSelected(_models[static_cast<std::size_t>(_currentIndex)].Id);
    ShowCurrentModel();
}

void ModelSelectionViewVariantA::OnItemChanged(std::int32_t itemId) {
    auto* models = ServicesProvider::RequireService<Meta::Models::IModelsService>("ModelSelectionViewVariantA");
    if (!models) return;
    const auto& all = models->AllModelsItemEntitiesList();
    // The event reports items of other kinds as well; those that are not models end here.
    if (std::none_of(all.begin(), all.end(), [&](const ItemEntity& model) { return model.Id == itemId; })) return;
    const auto fresh = models->GetModelForSelectionVariantA();
    const bool listed =
        std::any_of(fresh.begin(), fresh.end(), [&](const ItemEntity& model) { return model.Id == itemId; });
    if (listed) {
        const std::size_t before = _models.size();
        BuildModelsList();
        // An unchanged size is taken to mean that a model already listed has changed, as when it
        // is unlocked. The widgets are then left to the code that made the change: a redraw here
        // would replace the preview state that UnlockCurrentModel sets. If the list grows from 12
        // to 13, the view moves to the new model instead.
        if (_models.size() == before) return;
        // A model that arrived from elsewhere (a gift, an event) shows at once.
        for (std::size_t i = 0; i < _models.size(); ++i)
            if (_models[i].Id == itemId) _currentIndex = static_cast<int>(i);
        models->SetModelSelected(itemId);
    }
    // Also reached for a model this layout does not offer; the list and the index are then as
    // before, and the current model is simply drawn again.
    ShowCurrentModel();
}

// ---- the action button ----

void ModelSelectionViewVariantA::OnAction() {
    // Guarantees for the handlers below that _currentIndex points at a model with parameters, as
    // the last redraw found one.
    if (!actionButton || !_shown) return;
    switch (actionButton->CurrentState()) {
        case ButtonState::Buy: Buy(); break;
        case ButtonState::AdsBuy: BuyForAds(); break;
        case ButtonState::Rebuild:
            // When the configuration asks for no video, the model is reset at once.
            if (!actionButton->IsEnableRebuildByAd()) {
                Rebuild();
                break;
            }
            if (auto* ads = Meta::Advertising::AdvertisementManager::Instance()) {
                Engine::Ref<ModelSelectionViewVariantA> self(this);
                // The id is remembered because the shown model may change while the video runs;
                // the reset then happens only if the same model is still shown and the video was
                // not aborted.
                const std::int32_t id = ShownModelId();
                ads->TryShowRewarded(
                    [self, id](bool aborted) {
                        if (self && !aborted && self->ShownModelId() == id) self->Rebuild();
                    },
                    [] {}, "model_rebuild");
            } else {
                Engine::Log::Warning(
                    "[ModelSelectionViewVariantA] No video for the rebuild: there is no advertisement manager");
            }
            break;
        case ButtonState::Start:
        case ButtonState::Continue: StartCurrentModel(); break;
    }
}

void ModelSelectionViewVariantA::Buy() {
    const Meta::Models::ModelConfig* config = ConfigOf(_models[static_cast<std::size_t>(_currentIndex)]);
    auto* items = ServicesProvider::RequireService<Infrastructure::Items::IItemsManager>("ModelSelectionViewVariantA");
    if (!config || !items) return;
    // Spending is both the check and the payment. A player short of currency gets here by pressing
    // no-thanks in the video state and then the buy button, and is sent to the shop with the model
    // still locked.
    if (!items->TrySpendItem(Amount(CostItemId(config->costType), config->price))) {
        OpenShop(config->costType);
        return;
    }
    UnlockCurrentModel(Lower(Infrastructure::Items::ToString(config->costType)));
}

void ModelSelectionViewVariantA::BuyForAds() {
    auto* ads = Meta::Advertising::AdvertisementManager::Instance();
    if (!ads) {
        Engine::Log::Warning("[ModelSelectionViewVariantA] No video for the unlock: there is no advertisement manager");
        return;
    }
    Engine::Ref<ModelSelectionViewVariantA> self(this);
    // Remembered for the callback, which may run after the player has stepped to another model.
    const std::int32_t id = ShownModelId();
    ads->TryShowRewarded(
        [self, id](bool aborted) {
            // Only a video watched to the end, for the model still shown, unlocks it.
            if (!self || aborted || self->ShownModelId() != id) return;
            // Looked up anew rather than captured, because an item change during the video may
            // have rebuilt _models.
            const Meta::Models::ModelConfig* config =
                ConfigOf(self->_models[static_cast<std::size_t>(self->_currentIndex)]);
            auto* items =
                ServicesProvider::RequireService<Infrastructure::Items::IItemsManager>("ModelSelectionViewVariantA");
            if (!config || !items) return;
            // The amount is 0, so the video replaces the price and no currency is taken; a refusal
            // is handled as in Buy.
            if (!items->TrySpendItem(Amount(CostItemId(config->costType), 0))) {
                self->OpenShop(config->costType);
                return;
            }
            self->UnlockCurrentModel("ads");
        },
        [] {}, "model_ads_unlock");
}

// Expects the payment to be settled: both callers spend before calling, and the index must still
// point at the model paid for.
void ModelSelectionViewVariantA::UnlockCurrentModel(const std::string& analyticsType) {
    // A copy and not a pointer, because adding the item may bring OnItemChanged, which replaces
    // _models and the entity the parameters came from.
    const Meta::Models::ModelConfig config = *ConfigOf(_models[static_cast<std::size_t>(_currentIndex)]);
    auto* items = ServicesProvider::RequireService<Infrastructure::Items::IItemsManager>("ModelSelectionViewVariantA");
    // Ownership is an item with the model's id, the same one ShowCurrentModel looks for, and it
    // starts with a new progress parameter.
    if (!items ||
        !items->TryAddItem(ItemParameters(config.id, {std::make_shared<Infrastructure::Items::ProgressParameter>()}))) {
        Engine::Log::Error("[ModelSelectionViewVariantA] Model {0} can't be added", config.id);
        return;
    }
    if (auto* sound = FindLink<Infrastructure::Sound::SoundPlayerService>())
        sound->Play(Infrastructure::Sound::SoundType::ButtonClickType2, false);
    // The widgets are set one by one instead of through ShowCurrentModel, which would put the
    // preview in Empty rather than Destroy. They must match what that method shows for an owned
    // model with nothing installed.
    if (_preview) _preview->SetState(PreviewState::Destroy);
    if (lockObject) lockObject->SetActive(false);
    if (buildingProgressObject) buildingProgressObject->SetActive(true);
    if (bricksCountObject) bricksCountObject->SetActive(false);
    ShowProgress(0, config.bricksCount);
    if (actionButton) actionButton->SetStartState();
    if (auto* analytics = FindLink<Meta::Analytics::IAnalyticService>())
        analytics->SendCustomData("Currency_spend", {{"Type", analyticsType},
                                                     {"Goods", Lower(config.name)},
                                                     {"Amount", static_cast<std::int64_t>(config.price)}});
}

void ModelSelectionViewVariantA::OpenShop(CostType costType) {
    auto* mediator = Mediator::LobbyMediator::Instance();
    // Gem opens the "Gems" part of the shop and any other currency "Coins". Without a mediator or
    // a navigation controller nothing opens.
    if (mediator && mediator->LobbyNavigationController())
        mediator->LobbyNavigationController()->SelectScreen(Navigation::LobbyScreenType::Shop,
                                                            costType == CostType::Gem ? "Gems" : "Coins");
}

void ModelSelectionViewVariantA::Rebuild() {
    const std::int32_t id = ShownModelId();
    auto* models = ServicesProvider::RequireService<Meta::Models::IModelsService>("ModelSelectionViewVariantA");
    // Id 0 means no model is shown; leaving here also ensures that the index used for the brick
    // count below is valid.
    if (!models || id == 0) return;
    // Resets the same four values as LobbyGameStarter::RebuildSelectedModel but stays in the
    // lobby: the button goes to Start, and the game begins with the next press. Keep the two
    // resets in step.
    models->SetModelCompleted(id, false);
    models->SetModelProgress(id, {});
    models->SetModelRebuild(id);
    models->SetModelTime(id, 0);
    if (_preview) _preview->SetState(PreviewState::Destroy);
    ShowProgress(0, ConfigOf(_models[static_cast<std::size_t>(_currentIndex)])->bricksCount);
    if (buildingProgressObject) buildingProgressObject->SetActive(true);
    if (bricksCountObject) bricksCountObject->SetActive(false);
    if (actionButton) actionButton->SetStartState();
}

void ModelSelectionViewVariantA::StartCurrentModel() {
    auto* models = ServicesProvider::RequireService<Meta::Models::IModelsService>("ModelSelectionViewVariantA");
    const std::int32_t id = ShownModelId();
    // The rebuild mark set by SetModelRebuild is read back here, so that a start after a reset can
    // be reported as a rebuild. The result is not needed, since StartGame shows the no-internet
    // notice itself.
    LobbyGameStarter::StartGame(models && id != 0 && models->IsModelRebuild(id));
}

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
