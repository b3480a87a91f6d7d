#pragma once
// Shown while a rewarded video the player asked for is still loading: a countdown on the cancel
// button, which becomes pressable (labelled "Cancel") when the countdown ends. The cancel action
// is the opener's close callback (the advertisement manager gives up waiting).
#include <string>

#include "application/windows/BaseWindow.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
class Text;
}  // namespace Kestrum::Engine
namespace Kestrum::Infrastructure::Localization {
class LocalizeText;
}

namespace Kestrum::ApplicationState::LobbyState::Windows {

/// Settings of AdsLoadingWindow: what a copy made by Instantiate keeps.
struct AdsLoadingWindowSettings {
    Engine::Ref<Engine::Button> cancelButton;
    /// The cancel button's label: the countdown's numbers, then the localized cancel text.
    Engine::Ref<Infrastructure::Localization::LocalizeText> cancelLabel;
    /// Seconds counted down before the player may cancel.
    float waitAdLoadTimeout = 15.0f;
    std::string localizeKeyButton = "ui_cancel";
};

class AdsLoadingWindow final : public Infrastructure::Windows::BaseWindow, public AdsLoadingWindowSettings {
public:
    AdsLoadingWindow() = default;
    AdsLoadingWindow(const AdsLoadingWindow& other);

    /// The countdown is over: the localized cancel text on a pressable button.
    void ShowCancelButton();
    bool IsCountingDown() const { return _countdown.IsRunning(); }

    void VisitReferences(Engine::ReferenceVisitor& references) override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Engine::Routine Countdown();

    Engine::RoutineHandle _countdown;
    Engine::SubscriptionId _cancelSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Windows
