/*
 * Manages an offscreen framebuffer with a colour texture and optional depth renderbuffer, built
 * lazily by Create, which Framebuffer, GpuTexture and ReadPixels call first. The GL names belong
 * to the context recorded in _gpuContext; once another context is live they are forgotten, not
 * deleted. A refused build is remembered in _failed, so later calls answer without GL work until
 * Release clears it.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <map>

#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"

namespace Kestrum::Engine {
namespace {

GLenum GlDepthFormat(DepthStencilFormat format) {
    switch (format) {
        case DepthStencilFormat::None: return GL_NONE;
        case DepthStencilFormat::D16: return GL_DEPTH_COMPONENT16;
        case DepthStencilFormat::D24: return GL_DEPTH_COMPONENT24;
        case DepthStencilFormat::D24S8: return GL_DEPTH24_STENCIL8;
        case DepthStencilFormat::D32F: return GL_DEPTH_COMPONENT32F;
        case DepthStencilFormat::D32FS8: return GL_DEPTH32F_STENCIL8;
    }
    return GL_NONE;
}

bool HasStencil(DepthStencilFormat format) {
    return format == DepthStencilFormat::D24S8 || format == DepthStencilFormat::D32FS8;
}

}  // namespace

// Sizes below 1 become 1, since a zero-sized attachment can't complete a framebuffer. Bit counts
// round up to the next format: 16 gives D16, 20 gives D24S8 and 32 gives D32FS8. D24 and D32F are
// never chosen here and need SetDepthStencilFormat.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _width(std::max(width, 1)), _height(std::max(height, 1)) {
    _depthFormat = depthBits <= 0    ? DepthStencilFormat::None
                   : depthBits <= 16 ? DepthStencilFormat::D16
                   : depthBits <= 24 ? DepthStencilFormat::D24S8
                                     : DepthStencilFormat::D32FS8;
    SetWrapMode(TextureWrapMode::Clamp);
}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::SetDepthStencilFormat(DepthStencilFormat format) {
    if (format == _depthFormat) return;
    // Also clears _failed, so a refusal of the old format doesn't block the first attempt with the
    // new one.
    Release();
    _depthFormat = format;
}

bool RenderTexture::SupportsDepthStencilFormat(DepthStencilFormat format) {
    if (!GpuContext::available()) return false;
    if (format == DepthStencilFormat::None) return true;
    // Asked once per context: a tiny framebuffer with that depth buffer either completes or not.
    static std::map<std::pair<std::uint32_t, DepthStencilFormat>, bool> answers;
    auto key = std::make_pair(GpuContext::current(), format);
    if (auto it = answers.find(key); it != answers.end()) return it->second;
    // Starts without depth so the format can be set directly; its destructor frees the GL objects,
    // and only the answer is kept.
    RenderTexture probe(4, 4, 0);
    probe._depthFormat = format;
    bool ok = probe.Create();
    answers[key] = ok;
    return ok;
}

bool RenderTexture::IsCreated() const { return _framebuffer != 0 && _gpuContext == GpuContext::current(); }

// GL names are valid only in the context that made them; in another, the same numbers may belong
// to unrelated objects. GL ignores names that are 0, so a target without a depth buffer needs no
// special case.
void RenderTexture::Release() {
    if (_gpuContext != 0 && _gpuContext == GpuContext::current()) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
    }
    _framebuffer = _color = _depth = 0;
    _gpuContext = 0;
    _failed = false;
}

bool RenderTexture::Create() {
    if (!GpuContext::available()) return false;
    if (IsCreated()) return true;
    if (_gpuContext != GpuContext::current()) _framebuffer = _color = _depth = 0;  // from a context that is gone
    if (_failed) return false;
    // Recorded before the first GL object is made: Release deletes only when the context matches,
    // and the failure path below depends on that.
    _gpuContext = GpuContext::current();

    // Restored after the build, so making a target in the middle of other drawing doesn't redirect
    // that drawing.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    _samplerDirty = true;
    ApplySampler(false);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    if (_depthFormat != DepthStencilFormat::None) {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GlDepthFormat(_depthFormat), _width, _height);
        // A packed format needs the combined attachment point; GL_DEPTH_ATTACHMENT alone would
        // leave the framebuffer without stencil.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                  HasStencil(_depthFormat) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, _depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        Release();
        // Has to follow Release, which resets the flag.
        _failed = true;
        return false;
    }
    return true;
}

unsigned RenderTexture::Framebuffer() {
    if (!Create()) return 0;
    return _framebuffer;
}

// Also true without a GPU or after a failed build, since GpuTexture then returns 0 before any GL
// call.
bool RenderTexture::gpuCurrent() const {
    return !GpuContext::available() || (IsCreated() && !_samplerDirty) || _failed;
}

unsigned RenderTexture::GpuTexture() {
    if (!Create()) return 0;
    if (_samplerDirty) {
        glBindTexture(GL_TEXTURE_2D, _color);
        ApplySampler(false);
    }
    return _color;
}

bool RenderTexture::ReadPixels(std::vector<std::uint8_t>& rgba) {
    if (!Create()) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // Drains errors left by earlier calls, so the check below reflects this read.
    while (glGetError() != GL_NO_ERROR) {}
    rgba.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const bool ok = glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) Log::Error("[RenderTexture] Can't read the pixels of a {0}x{1} render texture", _width, _height);
    return ok;
}

}  // namespace Kestrum::Engine
