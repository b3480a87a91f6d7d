#pragma once
// A timer's text label that can be shown and hidden.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Text;
}

namespace Kestrum::Toolkit {

/// Settings of TimerView: what a copy made by Instantiate keeps.
struct TimerViewSettings {
    Engine::Ref<Engine::Text> label;
};

class TimerView final : public Engine::Component, public TimerViewSettings {
public:
    TimerView() = default;
    TimerView(const TimerView& other) : Engine::Component(other), TimerViewSettings(other) {}

    void Toggle(bool value);
    void SetText(const std::string& value);
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(label); }
};

}  // namespace Kestrum::Toolkit
