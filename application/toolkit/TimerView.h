#pragma once
// A timer's text label that can be shown and hidden.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Text;
}

namespace Kestrum::Toolkit {

class TimerView final : public Engine::Component {
public:
    TimerView() = default;
    TimerView(const TimerView& other) : Engine::Component(other), label(other.label) {}

    Engine::Ref<Engine::Text> label;

    void Toggle(bool value);
    void SetText(const std::string& value);
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(label); }
};

}  // namespace Kestrum::Toolkit
