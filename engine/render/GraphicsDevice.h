#pragma once
// Where frames are drawn: a window, an offscreen target, or nothing. The renderer draws into
// DefaultFramebuffer() between BeginFrame and Present.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kestrum::Engine {

/// The colour of the screen where no camera draws.
inline constexpr float DefaultClearColor[4] = {0.93f, 0.84f, 0.62f, 1.0f};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    /// A real window with an OpenGL ES 3.0 context (SDL2).
    static std::unique_ptr<GraphicsDevice> CreateWindowDevice(const std::string& title, int width, int height);
    /// Headless OpenGL ES through EGL's surfaceless platform, drawing into a framebuffer object.
    static std::unique_ptr<GraphicsDevice> CreateOffscreenDevice(int width, int height);

    virtual int width() const = 0;
    virtual int height() const = 0;
    /// The framebuffer that stands for the screen (0 for a window).
    virtual unsigned DefaultFramebuffer() const = 0;
    virtual bool IsWindow() const = 0;
    virtual void BeginFrame() {}
    virtual void Present() = 0;
    /// Reads the screen as RGBA rows, top row first.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    /// Writes the screen as a PNG.
    bool SaveScreenshot(const std::string& path) const;
    /// Clears the screen to a colour (used when nothing else draws).
    void Clear(float r, float g, float b, float a) const;
    /// Renderer name and version, for the log.
    std::string Describe() const;
};

/// Writes RGBA pixels (top row first) as a PNG file.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace Kestrum::Engine
