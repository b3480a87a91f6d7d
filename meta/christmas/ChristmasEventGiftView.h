#pragma once
// One gift of the info window: unclaimed (a grey box), active (the gift in play: a bright box
// that hops, a bouncing mark and the time left) or claimed (the model's picture).
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Sprite.h"

namespace Kestrum::Engine {
class GameObject;
class Image;
class Text;
}  // namespace Kestrum::Engine
namespace Kestrum::Toolkit {
class TimerView;
}

namespace Kestrum::Features::ChristmasEvent {

class ChristmasGiftHandler;

/// Settings of ChristmasEventGiftView: what a copy made by Instantiate keeps.
struct ChristmasEventGiftViewSettings {
    /// The rotating shine behind the active gift.
    Engine::Ref<Engine::GameObject> shine;
    Engine::Ref<Toolkit::TimerView> timerView;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> rewardImage;
    Engine::Ref<Engine::GameObject> unclaimedContainer;
    Engine::Ref<Engine::Image> giftImage;
    Engine::Ref<Engine::GameObject> markTransform;
    Engine::Ref<Engine::Text> orderLabel;
};

class ChristmasEventGiftView final : public Engine::Component, public ChristmasEventGiftViewSettings {
public:
    enum class State { Unclaimed, Active, Claimed };

    ChristmasEventGiftView() = default;
    ChristmasEventGiftView(const ChristmasEventGiftView& other);

    /// Shows the gift; `handler` only for the active one.
    void SetUp(State state, std::int32_t giftId, std::int32_t order, ChristmasGiftHandler* handler);
    State CurrentState() const { return _state; }

    void VisitReferences(Engine::ReferenceVisitor& references) override;
    void OnDestroy() override;

private:
    void StopListening();

    State _state = State::Unclaimed;
    ChristmasGiftHandler* _handler = nullptr;
    Engine::SubscriptionId _tick = 0;
    Engine::SubscriptionId _completed = 0;
    Engine::Sequence _jump;
    Engine::Sequence _markBounce;
};

}  // namespace Kestrum::Features::ChristmasEvent
