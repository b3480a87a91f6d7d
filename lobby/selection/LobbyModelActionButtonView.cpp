/*
 * Gives one button five roles by switching which face object is active. State changes go through
 * SetState, which also manages the delayed no-thanks offer of the video state; the named setters
 * are shorthands for it. Start wires the clicks and reads the advertisement flag, then applies the
 * current state again, so a state set before Start is kept. A click only raises ActionEvent, and
 * the subscriber is expected to read CurrentState to decide what it means.
 */
#include "lobby/selection/LobbyModelActionButtonView.h"

#include "application/links/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/config/AdvertisementConfig.h"
#include "services/config/LegacyConfigManager.h"

namespace Kestrum::ApplicationState::LobbyState::Selection {

std::string ToString(LobbyModelActionButtonView::State state) {
    switch (state) {
        case LobbyModelActionButtonView::State::Buy: return "Buy";
        case LobbyModelActionButtonView::State::Start: return "Start";
        case LobbyModelActionButtonView::State::Continue: return "Continue";
        case LobbyModelActionButtonView::State::Rebuild: return "Rebuild";
        case LobbyModelActionButtonView::State::AdsBuy: return "AdsBuy";
    }
    // Reached for a value outside the enum, which prints as its number: 9 gives "9".
    return std::to_string(static_cast<std::int32_t>(state));
}

void LobbyModelActionButtonView::Start() {
    Engine::Ref<LobbyModelActionButtonView> self(this);
    if (button)
        _clickSubscription = button->onClick.Subscribe([self] {
            if (self) self->Action();
        });
    if (noThanksLabel)
        _noThanksSubscription = noThanksLabel->onClick.Subscribe([self] {
            if (self) self->SetBuyState();
        });
    // Stays false when the configuration manager or the advertisement section is missing, so
    // rebuilding then needs no video.
    bool rebuildByAd = false;
    if (auto* configs = Infrastructure::Links::FindLink<Config::LegacyConfigManager>())
        if (auto config = configs->GetConfig<Config::AdvertisementConfig>("advertisement"))
            rebuildByAd = config->RebuildByAd;
    SetEnableRebuildByAd(rebuildByAd);
    SetState(currentState);
}

void LobbyModelActionButtonView::OnDestroy() {
    if (button && _clickSubscription) button->onClick.Unsubscribe(_clickSubscription);
    if (noThanksLabel && _noThanksSubscription) noThanksLabel->onClick.Unsubscribe(_noThanksSubscription);
    _clickSubscription = _noThanksSubscription = 0;
}

void LobbyModelActionButtonView::SetEnableRebuildByAd(bool enable) {
    isEnableRebuildByAd = enable;
    if (rebuildWithAdContainer) rebuildWithAdContainer->SetActive(enable);
    if (rebuildWithoutAdContainer) rebuildWithoutAdContainer->SetActive(!enable);
}

void LobbyModelActionButtonView::SetState(State state) {
    currentState = state;
    if (rebuildInformation) rebuildInformation->SetActive(state == State::Rebuild);
    if (noThanksLabel) noThanksLabel->gameObject().SetActive(false);
    // The pending wait is stopped on each change, so an old one cannot reveal the label early.
    // Entering AdsBuy at 0 s and again at 1 s shows the label at 2.5 s, not at 1.5 s.
    if (_noThanksRoutine.IsValid()) StopRoutine(_noThanksRoutine);
    _noThanksRoutine = {};
    // If the state is set while the component is inactive, no wait begins, and the label stays
    // hidden until SetState runs again on an active one.
    if (state == State::AdsBuy && isActiveAndEnabled()) _noThanksRoutine = StartRoutine(NoThanksAfterDelay());
    for (StateEntry& entry : states)
        if (entry.object) entry.object->SetActive(entry.state == state);
}

Engine::Routine LobbyModelActionButtonView::NoThanksAfterDelay() {
    co_await Engine::WaitForSeconds(NoThanksDelay);
    if (currentState == State::AdsBuy && noThanksLabel) noThanksLabel->gameObject().SetActive(true);
    // The handle is cleared as the routine ends, so the next SetState does not try to stop a
    // finished one.
    _noThanksRoutine = {};
}

void LobbyModelActionButtonView::SetRebuildState(std::int32_t reward) {
    SetState(State::Rebuild);
    if (rebuildRewardLabel) rebuildRewardLabel->SetText(std::to_string(reward));
}

void LobbyModelActionButtonView::UpdatePrice(std::int32_t value, Infrastructure::Items::CostType costType,
                                             bool isEnough) {
    // Icons are switched for all entries, but the colour changes on a match alone: a currency
    // without an entry hides the listed icons and leaves the button's last colour.
    for (const CurrencyButtonSettings& settings : CostTypeSprites) {
        const bool matches = settings.costType == costType;
        if (settings.currencyIcon) settings.currencyIcon->SetActive(matches);
        if (matches && buyButtonImage) buyButtonImage->SetColor(settings.buttonColour);
    }
    if (priceLabel) {
        priceLabel->SetText(std::to_string(value));
        priceLabel->SetColor(isEnough ? glm::vec4(1.0f) : NotEnoughColor);
    }
}

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
