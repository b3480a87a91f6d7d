/*
 * Declares the map-backed layer locator; LayerContainer objects fill and empty it.
 */
#pragma once
#include <map>

#include "application/windows/ILayerLocator.h"

namespace Kestrum::Infrastructure::Windows {

class LayerLocator final : public ILayerLocator {
public:
    const std::map<LayerType, Engine::Transform*>& Layers() const override { return _layers; }
    void RegisterLayer(LayerContainer& layer) override;
    void UnRegisterLayer(LayerContainer& layer) override;

private:
    // Plain pointers, not owned: an entry must be erased before its transform is destroyed.
    std::map<LayerType, Engine::Transform*> _layers;
};

}  // namespace Kestrum::Infrastructure::Windows
