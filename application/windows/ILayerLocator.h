#pragma once
// Knows the container object of each UI layer in the current scene. Containers come and go with
// their scenes: a LayerContainer registers itself when it wakes and unregisters when destroyed.
#include <map>

#include "application/windows/LayerType.h"
#include "engine/core/Event.h"

namespace Kestrum::Engine {
class Transform;
}

namespace Kestrum::Infrastructure::Windows {

class LayerContainer;

class ILayerLocator {
public:
    virtual ~ILayerLocator() = default;

    /// Raised when a layer gets its container, with the container's transform.
    Engine::Event<LayerType, Engine::Transform*> OnLayerRegistered;

    /// The container of each registered layer.
    virtual const std::map<LayerType, Engine::Transform*>& Layers() const = 0;
    /// Adds the container's layer when that layer has no container yet; a second one is ignored.
    virtual void RegisterLayer(LayerContainer& layer) = 0;
    /// Removes the entry of the container's layer type, whichever container it holds.
    virtual void UnRegisterLayer(LayerContainer& layer) = 0;
};

}  // namespace Kestrum::Infrastructure::Windows
