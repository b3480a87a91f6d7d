/*
 * Keeps an image in memory and sends it to GL lazily, so no GL call is made until handle() runs
 * while a renderer context exists. Create stores the pixels, MarkDirty widens one range of changed
 * rows, and handle() uploads either everything or just that range, then empties it. A borrowed
 * texture bypasses this and passes on the id and size last given to it.
 */
#include "engine/ui/UiTexture.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/ui/UiRenderer.h"

namespace Kestrum::Engine {

std::shared_ptr<UiTexture> UiTexture::Create(int width, int height, TextureFormat format,
                                             std::vector<std::uint8_t> pixels, TextureFilter filter) {
    auto t = std::make_shared<UiTexture>();
    t->_width = std::max(1, width);
    t->_height = std::max(1, height);
    t->_format = format;
    t->_filter = filter;
    const std::size_t expected = static_cast<std::size_t>(t->_width) * static_cast<std::size_t>(t->_height) *
                                 (format == TextureFormat::Rgba8 ? 4u : 1u);
    // The buffer must match the size exactly, since the upload reads that many bytes: 2 by 2 in
    // Rgba8 needs 16. An empty vector is the quiet way to ask for blank pixels.
    if (pixels.size() != expected) {
        if (!pixels.empty())
            Log::Error("[UiTexture] {0} bytes given for {1}x{2}; using blank pixels", pixels.size(), width, height);
        pixels.assign(expected, 0);
    }
    t->_pixels = std::move(pixels);
    t->_dirtyEnd = t->_height;
    return t;
}

std::shared_ptr<UiTexture> UiTexture::Borrow(TextureHandle handle) {
    auto t = std::make_shared<UiTexture>();
    t->_borrowed = true;
    t->SetBorrowed(handle);
    return t;
}

UiTexture::~UiTexture() {
    // An id means something only in the context that made it; in a later one the same number may
    // name another texture.
    if (!_borrowed && _glId != 0 && _context == UiRenderer::CurrentContext()) glDeleteTextures(1, &_glId);
}

void UiTexture::SetBorrowed(TextureHandle handle) {
    if (!_borrowed) return;
    _glId = handle.id;
    _width = handle.width;
    _height = handle.height;
}

void UiTexture::MarkDirty(int firstRow, int endRow) {
    firstRow = std::clamp(firstRow, 0, _height);
    endRow = std::clamp(endRow, 0, _height);
    if (firstRow >= endRow) return;
    // An empty range is replaced, not merged: after an upload leaves 0 to 0, marking rows 5 to 8
    // must not give 0 to 8. Marking 2 to 3 next gives 2 to 8, unchanged rows included.
    if (_dirtyBegin >= _dirtyEnd) {
        _dirtyBegin = firstRow;
        _dirtyEnd = endRow;
    } else {
        _dirtyBegin = std::min(_dirtyBegin, firstRow);
        _dirtyEnd = std::max(_dirtyEnd, endRow);
    }
}

TextureHandle UiTexture::handle() const {
    if (_borrowed) return {_glId, _width, _height};
    const int context = UiRenderer::CurrentContext();
    if (context == 0) return {};
    const GLenum format = _format == TextureFormat::Rgba8 ? GL_RGBA : GL_RED;
    const GLenum internal = _format == TextureFormat::Rgba8 ? GL_RGBA8 : GL_R8;
    const std::size_t rowBytes = static_cast<std::size_t>(_width) * (_format == TextureFormat::Rgba8 ? 4u : 1u);
    // Rows are tightly packed. With GL's default alignment of 4, an Alpha8 row 3 pixels wide would
    // be read as 4 bytes and the image would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (_glId == 0 || _context != context) {
        glGenTextures(1, &_glId);
        _context = context;
        glBindTexture(GL_TEXTURE_2D, _glId);
        const GLint filter = _filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), _width, _height, 0, format, GL_UNSIGNED_BYTE,
                     _pixels.data());
        _dirtyBegin = _dirtyEnd = 0;
    } else if (_dirtyBegin < _dirtyEnd) {
        glBindTexture(GL_TEXTURE_2D, _glId);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _dirtyBegin, _width, _dirtyEnd - _dirtyBegin, format, GL_UNSIGNED_BYTE,
                        _pixels.data() + rowBytes * static_cast<std::size_t>(_dirtyBegin));
        _dirtyBegin = _dirtyEnd = 0;
    }
    return {_glId, _width, _height};
}

}  // namespace Kestrum::Engine
