#pragma once
// Base of the widgets the player presses: an interactable flag (and-ed with the canvas groups
// above), and a colour tint of a target graphic for the states normal, highlighted, pressed,
// selected and disabled, faded over colors.fadeDuration.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"

namespace Kestrum::Engine {

class Graphic;

/// Settings of Selectable: what a copy made by Instantiate keeps.
class SelectableSettings {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        glm::vec4 normalColor{1.0f};
        glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;
    };
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

protected:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public SelectableSettings {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() = default;
    Selectable(const Selectable& other);

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    SelectionState currentSelectionState() const;
    /// Held down by a pointer that is still over it.
    bool IsPressed() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitReferences(ReferenceVisitor& references) override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    bool _pointerInside = false;
    bool _pointerDown = false;
    SelectionState _shownState = SelectionState::Normal;
    bool _shown = false;
};

}  // namespace Kestrum::Engine
