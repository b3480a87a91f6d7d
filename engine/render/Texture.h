#pragma once
// What a material's texture slot holds: a 2D texture with pixels, or a render texture drawn by a camera.
#include <cstdint>

namespace Kestrum::Engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
public:
    Texture() = default;
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
    virtual ~Texture() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    FilterMode filterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode) {
        _filterMode = mode;
        _samplerDirty = true;
    }
    TextureWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) {
        _wrapMode = mode;
        _samplerDirty = true;
    }

    /// The GL texture to sample, made or refreshed on demand; 0 when there is no GPU or nothing to show.
    virtual unsigned GpuTexture() = 0;
    /// GpuTexture would touch no GL state (nothing to make, upload or set on the sampler).
    virtual bool gpuCurrent() const = 0;

protected:
    /// Applies filter and wrap settings to the bound GL texture.
    void ApplySampler(bool hasMipmaps);
    bool _samplerDirty = true;

private:
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
};

}  // namespace Kestrum::Engine
