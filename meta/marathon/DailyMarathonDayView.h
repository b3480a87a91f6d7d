#pragma once
// One day of the marathon window: "Day N", the reward's picture with its amount (coins and gems)
// or its name (models), and the focused and claimed marks. Clickable only while focused.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Kestrum::Engine
namespace Kestrum::Infrastructure::Localization {
class LocalizeText;
}

namespace Kestrum::Features::Marathon {

class DailyMarathonDay;

/// Settings of DailyMarathonDayView: what a copy made by Instantiate keeps.
struct DailyMarathonDayViewSettings {
    Engine::Ref<Engine::Text> _dayLabel;
    /// The highlight of the day to claim next, and the mark of a claimed day (either may be absent).
    Engine::Ref<Engine::GameObject> _focused;
    Engine::Ref<Engine::GameObject> _rewarded;
    Engine::Ref<Engine::Button> _button;
    /// The reward's name (models) and amount (coins, gems).
    Engine::Ref<Infrastructure::Localization::LocalizeText> _nameLabel;
    Engine::Ref<Engine::Text> _amountLabel;
    /// The picture of a model reward; coins and gems use the drawn pictures below.
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::GameObject> _coinPicture;
    Engine::Ref<Engine::GameObject> _gemPicture;
};

class DailyMarathonDayView final : public Engine::Component, public DailyMarathonDayViewSettings {
public:
    DailyMarathonDayView() = default;
    DailyMarathonDayView(const DailyMarathonDayView& other);

    /// Raised on a click of the focused day.
    Engine::Event<DailyMarathonDayView&> Clicked;

    /// Shows `day` and follows its changes until Release.
    void Bind(DailyMarathonDay& day);
    void Release();
    DailyMarathonDay* Day() const { return _day; }
    void Refresh();

    void VisitReferences(Engine::ReferenceVisitor& references) override;
    void OnDestroy() override { Release(); }

private:
    DailyMarathonDay* _day = nullptr;
    Engine::SubscriptionId _daySubscription = 0;
    Engine::SubscriptionId _clickSubscription = 0;
};

}  // namespace Kestrum::Features::Marathon
