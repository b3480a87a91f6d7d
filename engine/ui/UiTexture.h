#pragma once
// A texture for the UI: pixels kept on the CPU and sent to GL when a graphics device draws
// them (never in runs without rendering), or a borrowed GL texture such as a render texture.
// Rows are stored bottom row first, as GL reads them, so uv (0, 0) is the bottom-left pixel.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/TextureHandle.h"

namespace Kestrum::Engine {

enum class TextureFormat { Rgba8, Alpha8 };
enum class TextureFilter { Point, Bilinear };

class UiTexture {
public:
    /// `pixels` holds width × height × (4 or 1) bytes, bottom row first.
    static std::shared_ptr<UiTexture> Create(int width, int height, TextureFormat format,
                                             std::vector<std::uint8_t> pixels,
                                             TextureFilter filter = TextureFilter::Bilinear);
    /// A GL texture made elsewhere (a render texture); it is drawn, never freed, by the UI.
    static std::shared_ptr<UiTexture> Borrow(TextureHandle handle);

    UiTexture() = default;
    ~UiTexture();
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    bool borrowed() const { return _borrowed; }
    /// The CPU copy (empty for a borrowed texture). Call MarkDirty after changing it.
    std::vector<std::uint8_t>& pixels() { return _pixels; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    /// Rows [firstRow, endRow) changed and go to GL before the next draw.
    void MarkDirty(int firstRow, int endRow);
    void MarkDirty() { MarkDirty(0, _height); }
    /// Points a borrowed texture at another GL texture (a render texture that was remade).
    void SetBorrowed(TextureHandle handle);

    /// The GL texture, made or refreshed as needed; call only while a UI renderer draws.
    TextureHandle handle() const;

private:
    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::Rgba8;
    TextureFilter _filter = TextureFilter::Bilinear;
    bool _borrowed = false;
    std::vector<std::uint8_t> _pixels;
    mutable unsigned _glId = 0;
    mutable int _context = 0;  // the renderer context the GL texture belongs to
    mutable int _dirtyBegin = 0;
    mutable int _dirtyEnd = 0;
};

}  // namespace Kestrum::Engine
