#pragma once
// A GL texture as other parts of the engine see it: its name and size. Whoever made the texture
// owns it (a render texture, a UI texture); a handle only borrows it for drawing.
namespace Kestrum::Engine {

struct TextureHandle {
    unsigned id = 0;  ///< the GL texture name; 0 when there is none (no graphics device)
    int width = 0;
    int height = 0;

    bool valid() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};

}  // namespace Kestrum::Engine
