#pragma once
// The carousel's one action button: buy for currency, start, continue, build again, or unlock
// with a rewarded video. Each state shows its own face; a press raises ActionEvent and the
// selection view acts on the current state.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "lobby/selection/CurrencyButtonSettings.h"

namespace Kestrum::Engine {
class Button;
class Image;
class Text;
}  // namespace Kestrum::Engine
namespace Kestrum::Infrastructure::Localization {
class LocalizeText;
}

namespace Kestrum::ApplicationState::LobbyState::Selection {

class LobbyModelActionButtonView final : public Engine::Component {
public:
    enum class State : std::int32_t { Buy = 0, Start = 1, Continue = 2, Rebuild = 3, AdsBuy = 4 };

    /// One state's face and its label.
    struct StateEntry {
        State state = State::Start;
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::Text> label;
    };

    /// Seconds in the video-unlock state before the no-thanks label offers the price instead.
    static constexpr float NoThanksDelay = 1.5f;
    /// The colour of a price the player cannot pay.
    static constexpr glm::vec4 NotEnoughColor{1.0f, 0.0f, 0.0f, 1.0f};

    /// Raised by a press of the button.
    Engine::Event<> ActionEvent;

    Engine::Ref<Engine::Button> button;
    std::vector<StateEntry> states;
    /// Shown only in the Rebuild state.
    Engine::Ref<Engine::GameObject> rebuildInformation;
    /// Offers the price instead of the video (a press switches to Buy).
    Engine::Ref<Engine::Button> noThanksLabel;
    Engine::Ref<Engine::Text> noThanksText;
    Engine::Ref<Engine::Text> rebuildRewardLabel;
    Engine::Ref<Engine::GameObject> rebuildWithAdContainer;
    Engine::Ref<Engine::GameObject> rebuildWithoutAdContainer;
    /// The Buy state's price.
    Engine::Ref<Engine::Text> priceLabel;
    Engine::Ref<Engine::Image> buyButtonImage;
    std::vector<CurrencyButtonSettings> CostTypeSprites;

    State CurrentState() const { return currentState; }
    bool IsEnableRebuildByAd() const { return isEnableRebuildByAd; }
    /// The rebuild flag as the advertisement configuration gives it (read when the button starts).
    void SetEnableRebuildByAd(bool enable);

    void SetState(State state);
    /// The no-thanks control's target.
    void SetBuyState() { SetState(State::Buy); }
    void SetStartState() { SetState(State::Start); }
    void SetContinueState() { SetState(State::Continue); }
    void SetAdsBuyState() { SetState(State::AdsBuy); }
    void SetRebuildState(std::int32_t reward);
    /// The Buy state's price, its currency's looks, white when affordable and red otherwise.
    void UpdatePrice(std::int32_t value, Infrastructure::Items::CostType costType, bool isEnough);
    /// The button's press.
    void Action() { ActionEvent.Raise(); }

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine NoThanksAfterDelay();

    bool isEnableRebuildByAd = false;
    State currentState = State::Start;
    Engine::RoutineHandle _noThanksRoutine;
    Engine::SubscriptionId _clickSubscription = 0;
    Engine::SubscriptionId _noThanksSubscription = 0;
};

std::string ToString(LobbyModelActionButtonView::State state);

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
