#pragma once
// Shows one stored item (the coins of a header, say) and follows its changes.
#include <cstdint>
#include <memory>

#include "application/itemviews/ItemEntityViewComponent.h"
#include "application/itemviews/StoragedItemEntityPresenter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Infrastructure::ItemViews {

/// Settings of StoragedItemViewComponent: what a copy made by Instantiate keeps.
struct StoragedItemViewComponentSettings {
    Engine::Ref<ItemEntityViewComponent> _entityViewComponent;
    std::int32_t itemId = 0;
};

class StoragedItemViewComponent final : public Engine::Component, public StoragedItemViewComponentSettings {
public:
    StoragedItemViewComponent() = default;
    StoragedItemViewComponent(const StoragedItemViewComponent& other)
        : Engine::Component(other), StoragedItemViewComponentSettings(other) {}

    void Awake() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(_entityViewComponent); }

private:
    std::unique_ptr<StoragedItemEntityPresenter> _presenter;
};

}  // namespace Kestrum::Infrastructure::ItemViews
