/*
 * Runs a window whose cancel button unlocks only after a countdown. OnShow locks the button and
 * starts Countdown, which writes the seconds left into the label and ends in ShowCancelButton.
 * OnHide stops the routine and drops the click listener, so the next showing starts over.
 */
#include "lobby/windows/AdsLoadingWindow.h"

#include <cmath>

#include "application/localization/LocalizeText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kestrum::ApplicationState::LobbyState::Windows {

// Only the base and the settings are copied; a copy has no running countdown and no subscription.
AdsLoadingWindow::AdsLoadingWindow(const AdsLoadingWindow& other)
    : BaseWindow(other), AdsLoadingWindowSettings(other) {}

void AdsLoadingWindow::VisitReferences(Engine::ReferenceVisitor& references) {
    BaseWindow::VisitReferences(references);
    references(cancelButton, cancelLabel);
}

void AdsLoadingWindow::OnShow() {
    if (cancelButton) {
        cancelButton->SetInteractable(false);
        Engine::Ref<AdsLoadingWindow> self(this);
        _cancelSubscription = cancelButton->onClick.Subscribe([self] {
            if (self) self->Close();
        });
    }
    _countdown = StartRoutine(Countdown());
}

void AdsLoadingWindow::OnHide() {
    StopRoutine(_countdown);
    if (cancelButton && _cancelSubscription) cancelButton->onClick.Unsubscribe(_cancelSubscription);
    _cancelSubscription = 0;
}

Engine::Routine AdsLoadingWindow::Countdown() {
    Engine::Text* text = cancelLabel ? cancelLabel->GetComponent<Engine::Text>() : nullptr;
    // The numbers are not a key: the label shows them as they are.
    if (cancelLabel) cancelLabel->SetEnabled(false);
    // Rounded up, 2.5 shows 3, 2, 1 and takes three waits. A timeout of zero or less unlocks the
    // button at once.
    for (float seconds = waitAdLoadTimeout; seconds > 0.0f; seconds -= 1.0f) {
        if (text) text->SetText(std::to_string(static_cast<int>(std::ceil(seconds))));
        co_await Engine::WaitForSecondsRealtime(1.0f);
    }
    ShowCancelButton();
}

void AdsLoadingWindow::ShowCancelButton() {
    if (cancelLabel) {
        cancelLabel->SetEnabled(true);
        cancelLabel->Localize(localizeKeyButton);
    }
    if (cancelButton) cancelButton->SetInteractable(true);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Windows
