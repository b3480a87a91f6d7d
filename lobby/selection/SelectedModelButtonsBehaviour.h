#pragma once
// The action button under the shelves: what can be done with the selected model (play, continue,
// build again, buy for coins or gems, unlock with a video, or open the feature that gives it
// away), the "no, thanks" button that turns a video unlock into a purchase, and the my-model
// button that brings the selection back while the player browses other shelves.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "lobby/selection/CurrencyButtonSettings.h"
#include "lobby/selection/ModeActionButtonState.h"
#include "lobby/selection/ModelActionButton.h"

namespace Kestrum::Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Kestrum::Engine
namespace Kestrum::Features::Tutorial {
class TutorialFingerView;
}

namespace Kestrum::ApplicationState::LobbyState::Selection {

class SelectedModelButtonsBehaviour final : public Engine::Component {
public:
    static constexpr float NoThanksDelay = 1.5f;
    static constexpr float NoThanksScaleDuration = 0.25f;
    static constexpr float PriceCountDuration = 0.25f;
    static constexpr const char* UnlockForAdsPlacement = "model_ads_unlock";
    static constexpr const char* RebuildPlacement = "model_rebuild";

    SelectedModelButtonsBehaviour() = default;
    SelectedModelButtonsBehaviour(const SelectedModelButtonsBehaviour&) = delete;

    Engine::Ref<Features::Tutorial::TutorialFingerView> tutorialFinger;
    Engine::Ref<Engine::Button> myModelButton;
    std::vector<Engine::Ref<ModelActionButton>> actionButtons;
    Engine::Ref<Engine::Button> noThanksButton;
    Engine::Ref<Engine::Text> rebuildRewardText;
    Engine::Ref<Engine::GameObject> rebuildWithAdContainer;
    Engine::Ref<Engine::GameObject> rebuildWithoutAdContainer;
    /// The buy button's face, coloured per currency.
    Engine::Ref<Engine::Image> buyButtonImage;
    Engine::Ref<Engine::Text> currencyText;
    std::vector<CurrencyButtonSettings> currencyButtonSettings;

    void Initialize(std::function<void()> myModelButtonClick);
    /// Chooses the button for the selected model as it stands now.
    void SetupModelActionButton();
    /// Hides the action button and offers the way back to the selected model.
    void ShowMyModelButton();
    void Dispose();

    bool SetStatePlay() { return TrySetState(ModeActionButtonState::Play); }
    bool SetStateContinue() { return TrySetState(ModeActionButtonState::Continue); }
    bool SetStateRebuild(std::int32_t reward);
    bool SetStateBuy() { return TrySetState(ModeActionButtonState::Buy); }
    bool SetStateBuyForAds();
    bool SetStateDailyRewards() { return TrySetState(ModeActionButtonState::DailyRewards); }
    bool SetStateChristmasEvent() { return TrySetState(ModeActionButtonState::ChristmasEvent); }
    bool SetStateNone() { return TrySetState(ModeActionButtonState::None); }
    /// Hides every button, then shows the first one that serves `state`; false (logged) when none does.
    bool TrySetState(ModeActionButtonState state);

    /// The button shown now, or null.
    ModelActionButton* CurrentButton() const { return _current.Get(); }
    ModeActionButtonState CurrentState() const;

    void OnDestroy() override { Dispose(); }

private:
    void ClearButtons();
    void SetupPrice(std::int32_t price, Infrastructure::Items::CostType costType, bool affordable);
    void OnActionClicked();
    void OnNoThanksClicked();
    void OnItemChanged(std::int32_t id);
    void Buy();
    void UnlockForAds();
    void Rebuild();
    /// The selected model becomes the player's: a fresh building state.
    static bool AddSelectedModel(std::int32_t modelId);

    std::function<void()> _myModelButtonClick;
    Engine::Ref<ModelActionButton> _current;
    Engine::Sequence _noThanksSequence;
    std::vector<std::pair<Engine::Ref<ModelActionButton>, Engine::SubscriptionId>> _actionSubscriptions;
    Engine::SubscriptionId _noThanksSubscription = 0;
    Engine::SubscriptionId _myModelSubscription = 0;
    Engine::SubscriptionId _itemsSubscription = 0;
    bool _initialized = false;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
