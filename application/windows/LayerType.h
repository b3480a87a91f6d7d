#pragma once
// The named UI layers of a scene, bottom to top.
#include <cstdint>

namespace Kestrum::Infrastructure::Windows {

enum class LayerType : std::int32_t {
    Screen = 0,   ///< the full screens of the lobby
    Overlay = 1,  ///< the header and bars above the screens
    Window = 2,   ///< pop-up windows
};

const char* ToString(LayerType type);

}  // namespace Kestrum::Infrastructure::Windows
