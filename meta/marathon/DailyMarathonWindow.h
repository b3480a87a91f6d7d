#pragma once
// The marathon window (type NewbeeMarathon): a view per day, the last day's large view, and the
// claim, video claim, remaining time and all-received parts, each shown when it applies.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "application/windows/BaseWindow.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
class GameObject;
class Template;
class Text;
class RectTransform;
}  // namespace Kestrum::Engine

namespace Kestrum::Features::Marathon {

class DailyMarathon;
class DailyMarathonDayView;

/// Settings of DailyMarathonWindow: what a copy made by Instantiate keeps.
struct DailyMarathonWindowSettings {
    std::int32_t marathonId = 1;
    /// A day's view, copied into the container for every day but the last.
    std::shared_ptr<const Engine::Template> _collectionViewTemplate;
    Engine::Ref<Engine::RectTransform> _container;
    Engine::Ref<DailyMarathonDayView> _lastRewardDayView;
    Engine::Ref<Engine::Button> _claimButton;
    Engine::Ref<Engine::Button> _claimAdButton;
    Engine::Ref<Engine::GameObject> _cooldownObject;
    Engine::Ref<Engine::Text> _cooldownLabel;
    Engine::Ref<Engine::GameObject> _allrewardsReceived;
    Engine::Ref<Engine::Button> closeButton;
};

class DailyMarathonWindow final : public Infrastructure::Windows::BaseWindow, public DailyMarathonWindowSettings {
public:
    DailyMarathonWindow() = default;
    DailyMarathonWindow(const DailyMarathonWindow& other);

    /// The day views fill the container row by row from its top-left corner.
    int columns = 3;
    glm::vec2 cellSize{270.0f, 330.0f};
    glm::vec2 spacing{20.0f, 24.0f};

    /// Shows the parts that apply now.
    void Refresh();
    /// The day views in order, the last day's included.
    std::vector<DailyMarathonDayView*> DayViews() const;

    void Update() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnDayClicked(DailyMarathonDayView& view);
    void PlaceInGrid(DailyMarathonDayView& view, int index) const;
    void Unsubscribe();

    DailyMarathon* _marathon = nullptr;
    std::vector<Engine::Ref<DailyMarathonDayView>> _dayViews;
    std::vector<Engine::SubscriptionId> _dayClicks;
    Engine::SubscriptionId _marathonSubscription = 0;
    Engine::SubscriptionId _claimSubscription = 0;
    Engine::SubscriptionId _claimAdSubscription = 0;
    Engine::SubscriptionId _closeSubscription = 0;
    bool _initialised = false;
};

}  // namespace Kestrum::Features::Marathon
