#pragma once
// Named physics layers and masks of them. A GameObject's layer is a number 0..31; ray casts and
// the collision matrix take masks with one bit per layer.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Kestrum::Engine {

/// The project's layer table. 0..7 belong to the engine, 8 onwards to the game.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;  ///< left out of ray casts with the default mask
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int PickableBrick = 8;  ///< picking colliders of loose bricks
inline constexpr int DragPlane =
    9;  ///< planes that rays hit while a brick is pushed or dragged; they collide with nothing
inline constexpr int DraggingBrick = 10;  ///< the brick being dragged over the model
inline constexpr int Count = 32;
}  // namespace Layers

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}    // NOLINT: a mask reads as its bits
    constexpr operator int() const { return value; }  // NOLINT
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }

    /// The layer with that name, or -1 (with a warning) when there is none.
    static int NameToLayer(std::string_view name);
    /// The name of a layer; empty when it has none.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names are left out with a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... N>
    static LayerMask GetMask(N... names) {
        return GetMask({std::string_view(names)...});
    }
    /// Names a layer (project settings); an empty name removes it.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace Kestrum::Engine
