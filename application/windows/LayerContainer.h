#pragma once
// Marks its object as the container of a UI layer: registers it with the layer locator of the
// service registry when it wakes, and unregisters it when destroyed.
#include "application/windows/LayerType.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::Infrastructure::Windows {

class ILayerLocator;

/// Settings of LayerContainer: what a copy made by Instantiate keeps.
struct LayerContainerSettings {
    LayerType layerType = LayerType::Window;
};

class LayerContainer final : public Engine::Component, public LayerContainerSettings {
public:
    LayerContainer() = default;
    explicit LayerContainer(LayerType type) { layerType = type; }
    LayerContainer(const LayerContainer& other) : Engine::Component(other), LayerContainerSettings(other) {}

    void Awake() override;
    void OnDestroy() override;

    /// A full-screen layer canvas drawn in `sortingOrder` (UI units of the 1080 x 1920 reference
    /// screen), its container filling it: what a scene builder adds for each layer it has.
    static LayerContainer* CreateLayerCanvas(LayerType type, int sortingOrder, Engine::Transform* parent = nullptr);

private:
    ILayerLocator* _layerLocator = nullptr;
};

}  // namespace Kestrum::Infrastructure::Windows
