/*
 * Turns the selected model's ownership, building progress, unlock type and price into one state,
 * shows the button serving it and runs the matching action when pressed. SetupModelActionButton
 * decides and TrySetState carries it out, first clearing whatever was shown; the button kept in
 * _current is then the state that presses and item changes are judged by. Buying and video unlocks
 * end in AddSelectedModel and choose no new button themselves: the shelf view does that from its
 * own item handler. Initialize wires the buttons before use, and Dispose drops the subscriptions
 * and stops the running tween.
 */
#include "lobby/selection/SelectedModelButtonsBehaviour.h"

#include <algorithm>
#include <cctype>

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "application/toolkit/AnimationsHelper.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tutorial/TutorialFingerView.h"
#include "game/tutorial/TutorialService.h"
#include "lobby/mediator/LobbyMediator.h"
#include "lobby/selection/LobbyGameStarter.h"
#include "lobby/selection/ModelGiftButtonLinks.h"
#include "lobby/shelves/ModelPrice.h"
#include "meta/models/IModelsService.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/storage/StoreTransaction.h"
#include "services/advertising/AdvertisementManager.h"
#include "services/analytics/IAnalyticService.h"

namespace Kestrum::ApplicationState::LobbyState::Selection {

using Infrastructure::Items::CostType;
using Infrastructure::Items::IItemsManager;
using Infrastructure::Links::FindLink;
using Infrastructure::Services::ServicesProvider;
using Meta::Models::ModelUnlockType;
using Shelves::ModelPrice;

namespace {

// Null when there is no models service or no selected model, so callers test it. The pointer leads
// into the selected component's data; code that needs values after the selection may have moved
// copies them, as Buy and UnlockForAds do.
const Meta::Models::ModelConfig* SelectedConfig() {
    auto* models = FindLink<Meta::Models::IModelsService>();
    const auto* parameters = models ? models->GetSelectedModelComponent() : nullptr;
    return parameters ? &parameters->Data : nullptr;
}

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Null both for unlock types without a gift feature and for a feature that has not registered its
// link, so callers need only one test.
IModelGiftButtonLink* GiftLink(ModelUnlockType type) {
    if (type == ModelUnlockType::DailyReward) return FindLink<IDailyRewardsButtonLink>();
    if (type == ModelUnlockType::ChristmasEvent) return FindLink<IChristmasEventButtonLink>();
    return nullptr;
}

}  // namespace

// May be called repeatedly: the callback is replaced and the buttons are hidden each time, while
// the subscriptions are made once until Dispose.
void SelectedModelButtonsBehaviour::Initialize(std::function<void()> myModelButtonClick) {
    // The click handler reads this member when pressed, so a callback passed in a later call takes
    // effect without subscribing again.
    _myModelButtonClick = std::move(myModelButtonClick);
    for (auto& button : actionButtons)
        if (button) {
            button->Initialize();
            button->Toggle(false);
        }
    if (myModelButton) myModelButton->gameObject().SetActive(false);
    if (noThanksButton) noThanksButton->gameObject().SetActive(false);
    if (rebuildWithAdContainer) rebuildWithAdContainer->SetActive(false);
    if (rebuildWithoutAdContainer) rebuildWithoutAdContainer->SetActive(false);

    auto* tutorial = Features::Tutorial::TutorialService::Instance();
    // Without a tutorial service the finger is hidden, just as after a completed lobby tutorial.
    if (tutorialFinger) {
        if (tutorial && !tutorial->IsLobbyTutorialComplete())
            tutorialFinger->Show();
        else
            tutorialFinger->Hide();
    }
    // Everything below subscribes, so running it twice would make one press act twice.
    if (_initialized) return;
    _initialized = true;

    Engine::Ref<SelectedModelButtonsBehaviour> self(this);
    if (myModelButton)
        _myModelSubscription = myModelButton->onClick.Subscribe([self] {
            if (self && self->_myModelButtonClick) self->_myModelButtonClick();
        });
    if (noThanksButton)
        _noThanksSubscription = noThanksButton->onClick.Subscribe([self] {
            if (self) self->OnNoThanksClicked();
        });
    // All buttons share one handler, which acts on the current state rather than on the button
    // that sent the press. Each id is stored with its button so that Dispose can unsubscribe from
    // exactly that one, even if the list is edited meanwhile.
    for (auto& button : actionButtons)
        if (button)
            _actionSubscriptions.emplace_back(button, button->OnButtonClicked.Subscribe([self] {
                if (self) self->OnActionClicked();
            }));
    if (auto* items = FindLink<IItemsManager>())
        _itemsSubscription = items->ItemChangedEvent().Subscribe([self](std::int32_t id) {
            if (self) self->OnItemChanged(id);
        });
}

// Also runs from OnDestroy. After an earlier call it finds zero ids and an empty list, and so has
// nothing left to detach.
void SelectedModelButtonsBehaviour::Dispose() {
    if (myModelButton && _myModelSubscription) myModelButton->onClick.Unsubscribe(_myModelSubscription);
    if (noThanksButton && _noThanksSubscription) noThanksButton->onClick.Unsubscribe(_noThanksSubscription);
    for (auto& [button, subscription] : _actionSubscriptions)
        if (button) button->OnButtonClicked.Unsubscribe(subscription);
    _actionSubscriptions.clear();
    if (auto* items = FindLink<IItemsManager>(); items && _itemsSubscription)
        items->ItemChangedEvent().Unsubscribe(_itemsSubscription);
    _myModelSubscription = _noThanksSubscription = _itemsSubscription = 0;
    _noThanksSequence.Kill();
    // Lets a later Initialize subscribe again.
    _initialized = false;
}

// None also covers browsing, when only the my-model button is visible.
ModeActionButtonState SelectedModelButtonsBehaviour::CurrentState() const {
    return _current ? _current->State : ModeActionButtonState::None;
}

void SelectedModelButtonsBehaviour::SetupModelActionButton() {
    auto* models = ServicesProvider::RequireService<Meta::Models::IModelsService>("SelectedModelButtonsBehaviour");
    auto* items = ServicesProvider::RequireService<IItemsManager>("SelectedModelButtonsBehaviour");
    const Meta::Models::ModelConfig* config = SelectedConfig();
    if (!models || !items || !config) {
        SetStateNone();
        return;
    }
    // Ownership is tested first, so price and unlock type no longer matter once the player has the
    // model.
    if (items->HasItem(config->id)) {
        // Progress is the number of entries recorded for the model. With a bricksCount of 120, 0
        // gives Play, 1 to 119 give Continue, and 120 or more gives Rebuild.
        const auto progress = static_cast<std::int32_t>(models->GetModelProgress(config->id).size());
        if (progress == 0)
            SetStatePlay();
        else if (progress < config->bricksCount)
            SetStateContinue();
        else
            SetStateRebuild(config->rewardForBuild);
        return;
    }
    switch (config->unlockType) {
        case ModelUnlockType::BuyForCurrency:
            if (ModelPrice::IsAffordable(*config)) {
                SetStateBuy();
                SetupPrice(config->price, config->costType, true);
            } else {
                // The price is filled in although a video is offered, because "no, thanks" later
                // reveals the buy button without setting the price again.
                SetStateBuyForAds();
                SetupPrice(config->price, config->costType, false);
            }
            return;
        case ModelUnlockType::DailyReward:
        case ModelUnlockType::ChristmasEvent:
            // A gift button appears only while its feature is present and reports the button as
            // shown for this model; otherwise no action is offered.
            if (auto* link = GiftLink(config->unlockType); link && link->IsButtonShown(config->id)) {
                if (config->unlockType == ModelUnlockType::DailyReward)
                    SetStateDailyRewards();
                else
                    SetStateChristmasEvent();
            } else {
                SetStateNone();
            }
            return;
        default: SetStateNone(); return;
    }
}

// The common reset behind each state change. _current is emptied too, so the state reads None
// until a new button is found.
void SelectedModelButtonsBehaviour::ClearButtons() {
    if (_current) _current->Toggle(false);
    _current = Engine::Ref<ModelActionButton>();
    if (myModelButton) myModelButton->gameObject().SetActive(false);
    if (noThanksButton) noThanksButton->gameObject().SetActive(false);
    if (rebuildWithAdContainer) rebuildWithAdContainer->SetActive(false);
    if (rebuildWithoutAdContainer) rebuildWithoutAdContainer->SetActive(false);
    // A "no, thanks" button still waiting for its delay would otherwise pop up over the next
    // state.
    _noThanksSequence.Kill();
}

// The old buttons go even when no new one is found, so a failure leaves the row empty instead of
// showing an outdated action. If several buttons serve the state, the first in list order wins.
bool SelectedModelButtonsBehaviour::TrySetState(ModeActionButtonState state) {
    ClearButtons();
    for (auto& button : actionButtons)
        if (button && button->State == state) {
            _current = button;
            button->Toggle(true);
            return true;
        }
    if (state != ModeActionButtonState::None)
        Engine::Log::Error("[SelectedModelButtonsBehaviour] State: {0} button not found", ToString(state));
    return false;
}

// _current stays empty here, so item changes leave the row alone until SetupModelActionButton runs
// again.
void SelectedModelButtonsBehaviour::ShowMyModelButton() {
    ClearButtons();
    if (myModelButton) myModelButton->gameObject().SetActive(true);
}

bool SelectedModelButtonsBehaviour::SetStateRebuild(std::int32_t reward) {
    if (!TrySetState(ModeActionButtonState::Rebuild)) return false;
    if (rebuildRewardText) rebuildRewardText->SetText(std::to_string(reward));
    const auto* ads = Meta::Advertising::AdvertisementManager::Instance();
    // The same test decides in Rebuild whether a video plays, so the container shown matches what
    // a press does. Without an advertisement manager the rebuild needs no ad.
    const bool byAd = ads && ads->AdvertisementConfig().RebuildByAd;
    if (rebuildWithAdContainer) rebuildWithAdContainer->SetActive(byAd);
    if (rebuildWithoutAdContainer) rebuildWithoutAdContainer->SetActive(!byAd);
    return true;
}

// The video offer stands alone at first: "no, thanks" waits 1.5 seconds, then grows for 0.25,
// reaching full size after 1.75.
bool SelectedModelButtonsBehaviour::SetStateBuyForAds() {
    if (!TrySetState(ModeActionButtonState::BuyForAds)) return false;
    _noThanksSequence.Kill();
    if (!noThanksButton) return true;
    Engine::Ref<Engine::Button> noThanks = noThanksButton;
    _noThanksSequence = Engine::Sequence::Create()
                            .AppendInterval(NoThanksDelay)
                            .AppendCallback([noThanks] {
                                if (!noThanks) return;
                                noThanks->gameObject().SetActive(true);
                                // An earlier "no, thanks" press left the button disabled, so it
                                // has to be enabled again.
                                noThanks->SetInteractable(true);
                                // Set just before the growing tween starts, so the button does not
                                // flash at its full size.
                                noThanks->transform().SetLocalScale(glm::vec3(0.0f));
                            })
                            .Append(Engine::TweenScale(noThanksButton->transform(), 1.0f, NoThanksScaleDuration))
                            .SetLink(*this);
    return true;
}

// Shows a price counting up from 0, white when affordable and red when not, with the icon and face
// colour of its currency.
void SelectedModelButtonsBehaviour::SetupPrice(std::int32_t price, CostType costType, bool affordable) {
    if (currencyText) {
        currencyText->SetColor(affordable ? glm::vec4(1.0f) : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        Toolkit::AnimationsHelper::PlayTextCounter(*currencyText, 0, price, PriceCountDuration);
    }
    const CurrencyButtonSettings* settings = nullptr;
    for (const auto& entry : currencyButtonSettings)
        if (entry.costType == costType) {
            settings = &entry;
            break;
        }
    // Entries are compared by address, so just the one found above keeps its icon. If no entry has
    // this currency, settings is null: all icons go off and the button keeps its colour.
    for (const auto& entry : currencyButtonSettings)
        if (entry.currencyIcon) entry.currencyIcon->SetActive(&entry == settings);
    if (settings && buyButtonImage) buyButtonImage->SetColor(settings->buttonColour);
}

// The id is ignored because a change to another item, such as the currency, can alter what is
// affordable. Only the price display follows: with a price of 500, a balance falling to 400 turns
// the text red while the state remains Buy.
void SelectedModelButtonsBehaviour::OnItemChanged(std::int32_t) {
    if (CurrentState() != ModeActionButtonState::Buy) return;
    if (const Meta::Models::ModelConfig* config = SelectedConfig())
        SetupPrice(config->price, config->costType, ModelPrice::IsAffordable(*config));
}

// Swaps the video offer for the buy button. The price label still holds what SetupPrice wrote for
// the unaffordable case, and pressing Buy without enough currency leads to the shop.
void SelectedModelButtonsBehaviour::OnNoThanksClicked() {
    TrySetState(ModeActionButtonState::Buy);
    if (!noThanksButton) return;
    // The button shrinks away where it was, no longer pressable.
    noThanksButton->gameObject().SetActive(true);
    // Prevents a second press during the quarter second of shrinking.
    noThanksButton->SetInteractable(false);
    Engine::Ref<Engine::Button> noThanks = noThanksButton;
    _noThanksSequence = Engine::Sequence::Create()
                            .Append(Engine::TweenScale(noThanksButton->transform(), 0.0f, NoThanksScaleDuration))
                            .AppendCallback([noThanks] {
                                if (noThanks) noThanks->gameObject().SetActive(false);
                            })
                            .SetLink(*this);
}

void SelectedModelButtonsBehaviour::OnActionClicked() {
    const Meta::Models::ModelConfig* config = SelectedConfig();
    switch (CurrentState()) {
        case ModeActionButtonState::Buy: Buy(); break;
        case ModeActionButtonState::BuyForAds: UnlockForAds(); break;
        case ModeActionButtonState::Play:
        case ModeActionButtonState::Continue: LobbyGameStarter::StartGame(); break;
        case ModeActionButtonState::Rebuild: Rebuild(); break;
        case ModeActionButtonState::DailyRewards:
        case ModeActionButtonState::ChristmasEvent:
            if (config)
                if (auto* link = GiftLink(config->unlockType)) link->Open(config->id);
            break;
        default: ClearButtons(); break;
    }
}

// False when there is no items manager or it refuses the item. Being static, it can run from a
// video callback without needing this component.
bool SelectedModelButtonsBehaviour::AddSelectedModel(std::int32_t modelId) {
    auto* items = ServicesProvider::RequireService<IItemsManager>("SelectedModelButtonsBehaviour");
    auto progress = std::make_shared<Infrastructure::Items::ProgressParameter>();
    progress->Completed = false;
    return items && items->TryAddItem(Infrastructure::Items::ItemParameters(modelId, {progress}));
}

void SelectedModelButtonsBehaviour::Buy() {
    auto* items = ServicesProvider::RequireService<IItemsManager>("SelectedModelButtonsBehaviour");
    const Meta::Models::ModelConfig* config = SelectedConfig();
    if (!items || !config) return;
    // A copy, because spending and adding items can set off handlers that change the selection.
    // The payment, the model added and the analytics must all describe the same model.
    const Meta::Models::ModelConfig model = *config;
    const std::int32_t costItem = ModelPrice::CostItemId(model.costType);
    // Builds new parameters on each call, so the payment and a possible refund do not share one
    // amount object.
    auto price = [&] {
        return Infrastructure::Items::ItemParameters(
            costItem, {std::make_shared<Infrastructure::Items::AmountParameter>(model.price)});
    };
    {
        // The payment and the model it pays for are stored together or not at all.
        Infrastructure::Storage::StoreTransaction transaction;
        // Affordability is not checked beforehand; the spend itself decides. When it fails, the
        // shop opens at "Coins" for a coin price and at "Gems" for any other currency, and no
        // model is added.
        if (!items->TrySpendItem(price())) {
            if (auto* mediator = Mediator::LobbyMediator::Instance(); mediator && mediator->LobbyNavigationController())
                mediator->LobbyNavigationController()->SelectScreen(
                    Navigation::LobbyScreenType::Shop, model.costType == CostType::Coin ? "Coins" : "Gems");
            return;
        }
        if (!AddSelectedModel(model.id)) {
            Engine::Log::Error("[SelectedModelButtonsBehaviour] Model {0} could not be added: the price goes back",
                               model.id);
            // Runs before the transaction's scope ends, so the payment and its return fall within
            // the same stored step.
            items->TryAddItem(price());
            return;
        }
    }
    // Reached only after a completed purchase, as both failures return earlier. A missing
    // analytics service merely skips the report.
    if (auto* analytics = FindLink<Meta::Analytics::IAnalyticService>())
        analytics->SendCustomData("Currency_spend",
                                  {{"Type", LowerCase(Infrastructure::Items::ToString(model.costType))},
                                   {"Goods", LowerCase(model.name)},
                                   {"Amount", static_cast<std::int64_t>(model.price)}});
}

void SelectedModelButtonsBehaviour::UnlockForAds() {
    const Meta::Models::ModelConfig* config = SelectedConfig();
    auto* ads = Meta::Advertising::AdvertisementManager::Instance();
    if (!config) return;
    if (!ads) {
        Engine::Log::Warning("[SelectedModelButtonsBehaviour] There is no advertisement manager to unlock {0}",
                             config->id);
        return;
    }
    // The callbacks run later, when another model may be selected. Keeping the id unlocks the one
    // the video was offered for, and capturing no this means they do not depend on the component
    // still existing.
    const std::int32_t id = config->id;
    ads->TryShowRewarded(
        [id](bool aborted) {
            // A video broken off early gives nothing, and the offer stays in place for another
            // try.
            if (!aborted) AddSelectedModel(id);
        },
        [id] { Engine::Log::Warning("[SelectedModelButtonsBehaviour] No video to unlock model {0}", id); },
        UnlockForAdsPlacement);
}

void SelectedModelButtonsBehaviour::Rebuild() {
    auto* ads = Meta::Advertising::AdvertisementManager::Instance();
    // With no advertisement manager, or with rebuild ads turned off, the rebuild starts at once.
    if (!ads || !ads->AdvertisementConfig().RebuildByAd) {
        LobbyGameStarter::RebuildSelectedModel();
        return;
    }
    ads->TryShowRewarded(
        [](bool aborted) {
            // The rebuild waits for a completed video; an aborted or unavailable one leaves the
            // model as it is.
            if (!aborted) LobbyGameStarter::RebuildSelectedModel();
        },
        [] { Engine::Log::Warning("[SelectedModelButtonsBehaviour] No video for the rebuild"); }, RebuildPlacement);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
