/*
 * Ties a UI layer's container object to the layer locator for as long as the object lives, and
 * builds the canvas that holds such a container.
 */
#include "application/windows/LayerContainer.h"

#include "application/services/ServicesProvider.h"
#include "application/toolkit/CanvasDeviceScaler.h"
#include "application/toolkit/UiKit.h"
#include "application/windows/ILayerLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::Infrastructure::Windows {

void LayerContainer::Awake() {
    _layerLocator = Services::ServicesProvider::RequireService<ILayerLocator>("LayerContainer");
    if (_layerLocator) _layerLocator->RegisterLayer(*this);
}

// The locator stays null when Awake found no service or did not run.
void LayerContainer::OnDestroy() {
    if (_layerLocator) _layerLocator->UnRegisterLayer(*this);
}

LayerContainer* LayerContainer::CreateLayerCanvas(LayerType type, int sortingOrder, Engine::Transform* parent) {
    auto* canvasObject = Engine::GameObject::Create(std::string(ToString(type)) + "LayerCanvas", parent);
    Toolkit::UiKit::ScreenCanvas(*canvasObject, sortingOrder);
    canvasObject->AddComponent<Toolkit::CanvasDeviceScaler>();
    auto* container = Toolkit::UiKit::Fill(std::string(ToString(type)) + "Layer", canvasObject->transform());
    // The type goes in through the constructor, so it is already set when Awake registers the
    // layer. The container is the filling child, not the canvas object itself.
    return container->gameObject().AddComponent<LayerContainer>(type);
}

}  // namespace Kestrum::Infrastructure::Windows
