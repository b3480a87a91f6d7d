/*
 * Maps each layer type to the transform of the first container that registers for it, and
 * announces only registrations that were accepted.
 */
#include "application/windows/LayerLocator.h"

#include "application/windows/LayerContainer.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Infrastructure::Windows {

const char* ToString(LayerType type) {
    switch (type) {
        case LayerType::Screen: return "Screen";
        case LayerType::Overlay: return "Overlay";
        case LayerType::Window: return "Window";
    }
    return "?";
}

void LayerLocator::RegisterLayer(LayerContainer& layer) {
    Engine::Transform* container = &layer.transform();
    // try_emplace leaves an existing entry untouched and reports false, so a second container
    // raises no event.
    if (!_layers.try_emplace(layer.layerType, container).second) return;
    OnLayerRegistered.Raise(layer.layerType, container);
}

void LayerLocator::UnRegisterLayer(LayerContainer& layer) { _layers.erase(layer.layerType); }

}  // namespace Kestrum::Infrastructure::Windows
