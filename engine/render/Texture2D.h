#pragma once
// A 2D texture with RGBA8 pixels kept in memory, rows from the bottom up (x right, y up, as texture
// coordinates run). Changes reach the GPU after Apply(); the GPU copy is made on first use.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace Kestrum::Engine {

class RenderTexture;

class Texture2D final : public Texture {
public:
    /// Transparent black pixels.
    Texture2D(int width, int height, bool mipChain = true);
    /// `rgba` holds width * height * 4 bytes, bottom row first; a wrong size leaves the pixels black.
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba, bool mipChain = true);
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D&) = delete;
    ~Texture2D() override;

    /// A built-in texture by resource path ("Textures/BricksPrints/Star" for content/Textures/BricksPrints/Star.png).
    /// The same object for the same path; null with an error line when it is missing or not an image.
    static std::shared_ptr<Texture2D> Load(std::string_view resourcePath);
    /// An image file (PNG, JPEG, TGA, BMP); null with an error line when it can't be read.
    static std::shared_ptr<Texture2D> FromFile(const std::filesystem::path& path);
    /// One white pixel: what an empty texture slot samples.
    static const std::shared_ptr<Texture2D>& whiteTexture();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int width() const override { return _width; }
    int height() const override { return _height; }

    /// RGBA8, bottom row first.
    const std::vector<std::uint8_t>& GetRawPixels() const { return _pixels; }
    /// Colour at (x, y) with y = 0 the bottom row; coordinates are clamped to the texture.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& color);
    /// Replaces all pixels; false (pixels unchanged) when the size does not match.
    bool SetPixels(std::vector<std::uint8_t> rgba);
    /// Sends the pixel changes to the GPU on next use.
    void Apply() { _gpuDirty = true; }

    /// Decodes an encoded image (PNG, JPEG, ...) and takes its size and pixels. On failure the texture
    /// is left as it was and an error line names the texture.
    bool LoadImage(const std::vector<std::uint8_t>& encoded);
    /// Copies the pixels a camera drew into `source`; the texture takes its size.
    bool ReadPixels(RenderTexture& source);

    unsigned GpuTexture() override;
    bool gpuCurrent() const override;

private:
    void ReleaseGpu();

    std::string _name;
    int _width = 0, _height = 0;
    bool _mipChain = true;
    std::vector<std::uint8_t> _pixels;
    bool _gpuDirty = true;
    std::uint32_t _gpuContext = 0;
    unsigned _texture = 0;
};

}  // namespace Kestrum::Engine
