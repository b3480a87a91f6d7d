#pragma once
// Writes the item's amount into its label (0 without one), counting up or down when animated.
#include "application/itemviews/AnimateAmountChange.h"
#include "application/itemviews/BaseItemEntityViewComponent.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Text;
}

namespace Kestrum::Infrastructure::ItemViews {

class AmountItemEntityViewComponent final : public BaseItemEntityViewComponent {
public:
    AmountItemEntityViewComponent() = default;
    AmountItemEntityViewComponent(const AmountItemEntityViewComponent& other) = default;

    Engine::Ref<Engine::Text> _text;
    bool _animate = false;
    Engine::Ref<AnimateAmountChange> _animateAmountChange;

    void UpdateView(const ItemEntities::ItemEntity& item) override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;
};

}  // namespace Kestrum::Infrastructure::ItemViews
