/*
 * Keeps one table of layer names for the whole program and translates between names, layer numbers
 * and bit masks. The table is filled with the built-in names on first use, and SetLayerName
 * changes it for later lookups; masks already made keep their bits.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace Kestrum::Engine {
namespace {

std::array<std::string, Layers::Count>& Names() {
    // A function-local static is built on the first call, so the table is ready even when another
    // static initialiser asks for it.
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n;
        n[Layers::Default] = "Default";
        n[Layers::TransparentFX] = "TransparentFX";
        n[Layers::IgnoreRaycast] = "Ignore Raycast";
        n[Layers::Water] = "Water";
        n[Layers::UI] = "UI";
        n[Layers::PickableBrick] = "PickableBrick";
        n[Layers::DragPlane] = "DragPlane";
        n[Layers::DraggingBrick] = "DraggingBrick";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = Names();
    // Unnamed slots are skipped, otherwise an empty name would match the first of them. When two
    // layers share a name, the lower number is returned.
    for (int i = 0; i < Layers::Count; ++i)
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) return i;
    Log::Warning("[LayerMask] Unknown layer {0}", std::string(name));
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Layers::Count) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        // The check keeps -1 out of the shift. Layers 0 and 4 give 1 | 16 = 17.
        if (layer >= 0) mask |= 1 << layer;
    }
    return LayerMask(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= Layers::Count) {
        Log::Warning("[LayerMask] Layer {0} is out of range", layer);
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace Kestrum::Engine
