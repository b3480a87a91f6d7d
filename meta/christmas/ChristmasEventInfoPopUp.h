#pragma once
// The event's info window (type ChristmasEventInfo): every gift of the chain in order, and one
// button that claims the gift in play once it can be claimed (opening the reward window), or
// closes the window.
#include <memory>
#include <vector>

#include "application/windows/BaseWindow.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"

namespace Kestrum::Engine {
class Button;
class GameObject;
class RectTransform;
class Template;
class Text;
}  // namespace Kestrum::Engine

namespace Kestrum::Features::ChristmasEvent {

class ChristmasEventGiftView;
class IChristmasEventService;

/// Settings of ChristmasEventInfoPopUp: what a copy made by Instantiate keeps.
struct ChristmasEventInfoPopUpSettings {
    /// The card's background press does what the main button does.
    Engine::Ref<Engine::Button> bgButton;
    Engine::Ref<Engine::Button> mainButton;
    Engine::Ref<Engine::Text> mainButtonText;
    Engine::Ref<Engine::RectTransform> giftContainer;
    Engine::Ref<Engine::GameObject> claimTutorial;
    std::shared_ptr<const Engine::Template> giftViewTemplate;
    /// The gift views are laid out in a row from the container's left edge.
    float giftSpacing = 250.0f;
};

class ChristmasEventInfoPopUp final : public Infrastructure::Windows::BaseWindow,
                                      public ChristmasEventInfoPopUpSettings {
public:
    ChristmasEventInfoPopUp() = default;
    ChristmasEventInfoPopUp(const ChristmasEventInfoPopUp& other);

    bool CanClaim() const;
    std::vector<ChristmasEventGiftView*> GiftViews() const;

    void VisitReferences(Engine::ReferenceVisitor& references) override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void RefreshButtons();
    void OnMainPressed();
    void Claim();
    void DropButtons();

    IChristmasEventService* _service = nullptr;
    std::vector<Engine::Ref<ChristmasEventGiftView>> _giftViews;
    Engine::SubscriptionId _bgClick = 0;
    Engine::SubscriptionId _mainClick = 0;
    Engine::SubscriptionId _completed = 0;
    Engine::Sequence _wiggle;
    Engine::Sequence _pointerBounce;
};

}  // namespace Kestrum::Features::ChristmasEvent
