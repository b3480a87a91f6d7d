#pragma once
// A texture that cameras draw into: an RGBA8 colour texture and a depth-stencil buffer. The GPU side
// is made when first drawn into or sampled. Pixels read back come bottom row first, like Texture2D's.
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace Kestrum::Engine {

/// Depth and stencil formats of a render texture's depth buffer.
enum class DepthStencilFormat { None, D16, D24, D24S8, D32F, D32FS8 };

class RenderTexture final : public Texture {
public:
    /// `depthBits` 0, 16, 24 (with 8 stencil bits) or 32 (float, with 8 stencil bits), as component engines count them.
    RenderTexture(int width, int height, int depthBits = 24);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture() override;

    int width() const override { return _width; }
    int height() const override { return _height; }
    DepthStencilFormat depthStencilFormat() const { return _depthFormat; }
    /// Takes effect when the GPU side is (re)made; changing it releases the current one.
    void SetDepthStencilFormat(DepthStencilFormat format);
    /// Whether the device can draw into a render texture with that depth format. False without a GPU.
    static bool SupportsDepthStencilFormat(DepthStencilFormat format);

    /// Makes the GPU side now; false without a GPU or when the device refuses the formats.
    bool Create();
    bool IsCreated() const;
    /// Frees the GPU side; it is made again on next use.
    void Release();

    /// The framebuffer to draw into (made on demand); 0 when unavailable.
    unsigned Framebuffer();
    unsigned GpuTexture() override;
    bool gpuCurrent() const override;
    /// Reads the colour pixels, bottom row first. False without a GPU.
    bool ReadPixels(std::vector<std::uint8_t>& rgba);

private:
    int _width, _height;
    DepthStencilFormat _depthFormat;
    std::uint32_t _gpuContext = 0;
    unsigned _framebuffer = 0, _color = 0, _depth = 0;
    bool _failed = false;
};

}  // namespace Kestrum::Engine
