/*
 * Holds an RGBA image in memory, bottom row first, and mirrors it to a GL texture on demand.
 * Replacing the image from raw bytes, an encoded file or a render texture sets _gpuDirty, and the
 * next GpuTexture call uploads it. Filter and wrap changes arrive through the inherited
 * _samplerDirty and need no upload. _pixels must hold width x height x 4 bytes, since pixel access
 * and the upload both index by that size. Load puts a cache by resource path on top of FromFile
 * and LoadImage.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include <GLES3/gl3.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Engine {
namespace {

// Rounds to nearest after clamping: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, which the cast
// cuts to 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// An empty file counts as read; LoadImage is what turns down the empty buffer.
bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

Texture2D::Texture2D(int width, int height, bool mipChain)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _mipChain(mipChain) {
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
}

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba, bool mipChain)
    : Texture2D(width, height, mipChain) {
    // On a mismatch the object stays usable at the requested size, with the zeroed pixels from the
    // delegated constructor.
    if (!SetPixels(std::move(rgba)))
        Log::Error("[Texture2D] Pixel data does not match the size {0}x{1}", _width, _height);
}

// The GL name isn't copied, since two destructors would then delete the same texture; the copy
// gets its own from GpuTexture. The sampler flag is raised because the base copy can bring over a
// cleared one.
Texture2D::Texture2D(const Texture2D& other)
    : Texture(other),
      _name(other._name),
      _width(other._width),
      _height(other._height),
      _mipChain(other._mipChain),
      _pixels(other._pixels) {
    _samplerDirty = true;
}

Texture2D::~Texture2D() { ReleaseGpu(); }

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, false);
        t->SetName("White");
        return t;
    }();
    return white;
}

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        Log::Error("[Texture2D] Can't read the image {0}", path.string());
        return nullptr;
    }
    // Starts at 0x0 because LoadImage sets the real size. The name is set first so that decoding
    // errors can show it.
    auto texture = std::make_shared<Texture2D>(0, 0);
    texture->SetName(path.stem().string());
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

// Callers of one path share one object, so a change made by one is seen by the others. Failures
// aren't cached, and the next call searches again.
std::shared_ptr<Texture2D> Texture2D::Load(std::string_view resourcePath) {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache;
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto file = Resources::Find(resourcePath, {".png", ".jpg", ".jpeg", ".tga"});
    if (!file) {
        Log::Error("[Texture2D] There is no texture {0}", resourcePath);
        return nullptr;
    }
    auto texture = FromFile(*file);
    if (!texture) return nullptr;
    texture->SetName(std::string(resourcePath));
    cache.emplace(std::string(resourcePath), texture);
    return texture;
}

// Coordinates outside the image read the nearest edge pixel, and an empty image gives zero. In an
// image 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
glm::vec4 Texture2D::GetPixel(int x, int y) const {
    if (_width == 0 || _height == 0) return glm::vec4(0.0f);
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::uint8_t* p =
        _pixels.data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Ignores coordinates outside the image, where GetPixel clamps them. Only _pixels changes:
// _gpuDirty isn't raised here, so a texture already uploaded keeps its earlier contents until
// something raises it.
void Texture2D::SetPixel(int x, int y, const glm::vec4& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p =
        _pixels.data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

// Accepts only a whole image of the current size, 16 bytes for 2x2; any other length leaves the
// old pixels in place.
bool Texture2D::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4) return false;
    _pixels = std::move(rgba);
    _gpuDirty = true;
    return true;
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& encoded) {
    int w = 0, h = 0, channels = 0;
    // stb_image takes the length as an int, so a longer buffer would not survive the cast below.
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("[Texture2D] {0}: the image data is empty or too large", _name);
        return false;
    }
    // The final 4 asks for RGBA output whatever the file holds, which the row size below relies
    // on.
    stbi_uc* decoded = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels, 4);
    if (!decoded || w <= 0 || h <= 0) {
        Log::Error("[Texture2D] {0}: can't decode the image ({1})", _name,
                   stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        stbi_image_free(decoded);
        return false;
    }
    // Image files list the top row first; textures keep the bottom row first.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(h));
    // With h = 3, texture row 0 comes from decoded row 2 and row 2 from decoded row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(decoded + static_cast<std::size_t>(h - 1 - y) * row, row,
                    pixels.data() + static_cast<std::size_t>(y) * row);
    stbi_image_free(decoded);
    // Changed only after decoding has succeeded, so a failed load keeps the old size and pixels
    // together.
    _width = w;
    _height = h;
    _pixels = std::move(pixels);
    _gpuDirty = true;
    return true;
}

// Takes the source's size along with its pixels. Both keep the bottom row first, so nothing is
// flipped, and a failed read leaves this texture unchanged.
bool Texture2D::ReadPixels(RenderTexture& source) {
    std::vector<std::uint8_t> pixels;
    if (!source.ReadPixels(pixels)) return false;
    _width = source.width();
    _height = source.height();
    _pixels = std::move(pixels);
    _gpuDirty = true;
    return true;
}

void Texture2D::ReleaseGpu() {
    if (_texture != 0 && _gpuContext == GpuContext::current()) glDeleteTextures(1, &_texture);
    _texture = 0;
    _gpuContext = 0;
}

// Must agree with the early returns in GpuTexture: any condition that makes it bind, upload or set
// the sampler has to give false here.
bool Texture2D::gpuCurrent() const {
    // Nothing to show: GpuTexture answers 0 without a call.
    if (!GpuContext::available() || _width == 0 || _height == 0) return true;
    return _texture != 0 && _gpuContext == GpuContext::current() && !_gpuDirty && !_samplerDirty;
}

unsigned Texture2D::GpuTexture() {
    if (!GpuContext::available() || _width == 0 || _height == 0) return 0;
    if (_gpuContext != GpuContext::current()) {
        _texture = 0;  // made in a context that is gone
        _gpuContext = 0;
    }
    if (_texture == 0) {
        glGenTextures(1, &_texture);
        _gpuContext = GpuContext::current();
        // A new GL texture has neither an image nor these sampler settings, whatever the flags
        // said for the previous one.
        _gpuDirty = _samplerDirty = true;
    }
    if (!_gpuDirty && !_samplerDirty) return _texture;
    glBindTexture(GL_TEXTURE_2D, _texture);
    if (_gpuDirty) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Specifies the storage anew, so the same GL name can take an image of another size.
        // Mipmaps derive from this level and must be generated after it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
        if (_mipChain) glGenerateMipmap(GL_TEXTURE_2D);
        _gpuDirty = false;
    }
    ApplySampler(_mipChain);
    return _texture;
}

}  // namespace Kestrum::Engine
