#pragma once
// Shows one stored item (the coins of a header, say) and follows its changes.
#include <cstdint>
#include <memory>

#include "application/itemviews/ItemEntityViewComponent.h"
#include "application/itemviews/StoragedItemEntityPresenter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Infrastructure::ItemViews {

class StoragedItemViewComponent final : public Engine::Component {
public:
    StoragedItemViewComponent() = default;
    StoragedItemViewComponent(const StoragedItemViewComponent& other)
        : Engine::Component(other), _entityViewComponent(other._entityViewComponent), itemId(other.itemId) {}

    Engine::Ref<ItemEntityViewComponent> _entityViewComponent;
    std::int32_t itemId = 0;

    void Awake() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(_entityViewComponent); }

private:
    std::unique_ptr<StoragedItemEntityPresenter> _presenter;
};

}  // namespace Kestrum::Infrastructure::ItemViews
