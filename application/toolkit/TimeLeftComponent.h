#pragma once
// A label that counts down to an end date as hh:mm:ss, refreshed once a second of real time;
// it stops, keeping its last text, when the date is reached. Hours run past 24: a day and two
// hours left reads 26:00:00.
#include <string>

#include "application/time/TimeService.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Text;
}

namespace Kestrum::Toolkit {

/// Settings of TimeLeftComponent: what a copy made by Instantiate keeps.
struct TimeLeftComponentSettings {
    Engine::Ref<Engine::Text> label;
};

class TimeLeftComponent final : public Engine::Component, public TimeLeftComponentSettings {
public:
    TimeLeftComponent() = default;
    TimeLeftComponent(const TimeLeftComponent& other) : Engine::Component(other), TimeLeftComponentSettings(other) {}

    /// Counts down to `endDate` (UTC) from now on.
    void SetEndDate(Infrastructure::Time::UtcDateTime endDate);
    bool isStopped() const { return _isStopped; }

    /// hh:mm:ss of a remaining duration in whole seconds (hours not folded into days).
    static std::string FormatTimeLeft(long long seconds);

    void Update() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(label); }

private:
    /// The time service's clock when there is one, else the system clock.
    static Infrastructure::Time::UtcDateTime CurrentTimeUtc();
    void Refresh();

    Infrastructure::Time::UtcDateTime _endDate{};
    double _nextTimeCheck = 0.0;
    bool _isStopped = true;
};

}  // namespace Kestrum::Toolkit
