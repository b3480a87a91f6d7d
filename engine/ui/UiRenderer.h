#pragma once
// Engine-internal: draws the UI's graphics with OpenGL ES 3.0, over whatever the 3D renderer
// drew. Vertices of consecutive graphics that share a texture and a clip go into one draw call.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace Kestrum::Engine {

struct UiDrawItem;
class UiTexture;

class UiRenderer {
public:
    /// Needs a current GL context.
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// A number for the GL context of the live renderer (0: none). Textures made for another
    /// context are made again rather than used.
    static int CurrentContext() { return _current; }

    bool ready() const { return _program != 0; }
    /// `offsetX`: where the `width` × `height` screen starts in the framebuffer, in pixels.
    void Draw(const std::vector<UiDrawItem>& items, int width, int height, unsigned framebuffer, int offsetX = 0);
    int drawCalls() const { return _drawCalls; }

private:
    struct GpuVertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Batch {
        unsigned texture;
        bool alphaOnly;
        bool clipped;
        int clip[4];
        std::size_t first;
        std::size_t count;
    };

    static inline int _current = 0;
    static inline int _nextContext = 1;

    unsigned _program = 0;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    int _screenUniform = -1, _alphaUniform = -1, _textureUniform = -1;
    std::shared_ptr<UiTexture> _white;
    UiMesh _mesh;
    std::vector<GpuVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Batch> _batches;
    int _drawCalls = 0;
    int _context = 0;
};

}  // namespace Kestrum::Engine
