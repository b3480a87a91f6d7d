#pragma once
// The gift's reward window (type ChristmasEventReward): a hopping gift box to open, then the
// model inside to claim, which adds the model to the player's items and claims the gift.
#include "application/windows/BaseWindow.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"

namespace Kestrum::Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace Kestrum::Engine

namespace Kestrum::Features::ChristmasEvent {

/// Settings of ChristmasEventRewardPopUp: what a copy made by Instantiate keeps.
struct ChristmasEventRewardPopUpSettings {
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::CanvasGroup> openButtonPlaceholder;
    Engine::Ref<Engine::CanvasGroup> claimButtonPlaceholder;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> maskImage;
    /// The gift box (faded out when opened) and the model's picture (faded in).
    Engine::Ref<Engine::CanvasGroup> giftIconImage;
    Engine::Ref<Engine::Image> giftRewardImage;
    Engine::Ref<Engine::GameObject> sunAnimator;
};

class ChristmasEventRewardPopUp final : public Infrastructure::Windows::BaseWindow,
                                        public ChristmasEventRewardPopUpSettings {
public:
    static constexpr float FadeDuration = 0.35f;

    ChristmasEventRewardPopUp() = default;
    ChristmasEventRewardPopUp(const ChristmasEventRewardPopUp& other);

    /// Opens the box: the model shows and the claim button comes.
    void Open();
    /// Gives the model, claims the gift and closes.
    void Claim();
    bool IsOpened() const { return _opened; }

    void VisitReferences(Engine::ReferenceVisitor& references) override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Drop();

    Engine::SubscriptionId _openClick = 0;
    Engine::SubscriptionId _claimClick = 0;
    Engine::Sequence _giftJump;
    Engine::Sequence _buttonBounce;
    bool _opened = false;
};

}  // namespace Kestrum::Features::ChristmasEvent
