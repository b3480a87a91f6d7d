#pragma once
// An on/off widget: a click flips isOn and raises onValueChanged; its graphic (a checkmark)
// fades in when on and out when off.
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace Kestrum::Engine {

/// Settings of Toggle: what a copy made by Instantiate keeps.
class ToggleSettings {
public:
    enum class ToggleTransition { None, Fade };
    ToggleTransition toggleTransition = ToggleTransition::Fade;

protected:
    bool _isOn = true;
    Ref<Graphic> _graphic;
};

class Toggle : public Selectable, public IPointerClickHandler, public ToggleSettings {
public:
    Toggle() = default;
    /// Copies the settings; listeners stay with the original.
    Toggle(const Toggle& other);

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    /// Shown when on.
    Graphic* graphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void VisitReferences(ReferenceVisitor& references) override;

private:
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);
};

}  // namespace Kestrum::Engine
