/*
 * Reads, saves and clears the screen through the device's virtual width, height and
 * DefaultFramebuffer, so the same code serves a window and an offscreen target. SaveScreenshot
 * chains the steps: ReadPixels fetches the frame, alpha is forced opaque, and WritePng encodes it.
 * The GL calls bypass GlStateCache, which must forget the framebuffer after ReadPixels, and the
 * viewport and depth mask too after Clear.
 */
#include "engine/render/GraphicsDevice.h"

#include <GLES3/gl3.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_UNUSED
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace Kestrum::Engine {

bool GraphicsDevice::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) const {
    w = width();
    h = height();
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, DefaultFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // On failure rgba keeps its old contents, though w and h are already set.
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows start at the bottom.
    rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // With h = 3, output row 0 comes from raw row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(raw.data() + static_cast<std::size_t>(h - 1 - y) * row, row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    return true;
}

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool GraphicsDevice::SaveScreenshot(const std::string& path) const {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) {
        Log::Error("[Graphics] Can't read the frame for the screenshot {0}", path);
        return false;
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the screen is opaque
    if (!WritePng(path, pixels, w, h)) {
        Log::Error("[Graphics] Can't write the screenshot {0}", path);
        return false;
    }
    Log::Info("[Graphics] Screenshot written to {0} ({1}x{2})", path, w, h);
    return true;
}

void GraphicsDevice::Clear(float r, float g, float b, float a) const {
    glBindFramebuffer(GL_FRAMEBUFFER, DefaultFramebuffer());
    glViewport(0, 0, width(), height());
    glClearColor(r, g, b, a);
    // glClear obeys the depth mask: if a transparent pass left depth writes off, the old depth
    // would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::string GraphicsDevice::Describe() const {
    auto text = [](GLenum e) {
        // glGetString gives null when no context is current, and a std::string can't be built from
        // null.
        const auto* s = reinterpret_cast<const char*>(glGetString(e));
        return std::string(s ? s : "?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

}  // namespace Kestrum::Engine
