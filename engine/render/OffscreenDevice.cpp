/*
 * Creates a headless OpenGL ES 3 device through EGL, with no window or surface. The factory opens
 * the surfaceless display, picks a configuration and makes a context current, and only then builds
 * the device, whose constructor issues GL calls to make the framebuffer that takes the place of a
 * window's. Failures are logged and give null; after success the device owns the context and the
 * display and releases both in its destructor.
 */
#include <cstring>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace Kestrum::Engine {
namespace {

class OffscreenDevice final : public GraphicsDevice {
public:
    // The context must already be current on this thread, as the body calls GL right away. The new
    // framebuffer is left bound.
    OffscreenDevice(EGLDisplay display, EGLContext context, int width, int height)
        : _display(display), _context(context), _width(width), _height(height) {
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        // One renderbuffer holds both depth and stencil, so a single combined attachment serves
        // the two.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
        _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // The GL objects go first, while the context is still there to delete them; then the context
    // is released and destroyed, and the display is terminated last.
    ~OffscreenDevice() override {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
        eglTerminate(_display);
    }
    bool complete() const { return _complete; }
    int width() const override { return _width; }
    int height() const override { return _height; }
    unsigned DefaultFramebuffer() const override { return _framebuffer; }
    bool IsWindow() const override { return false; }
    // There is no surface to swap, so presenting only submits the queued commands.
    void Present() override { glFlush(); }

private:
    EGLDisplay _display;
    EGLContext _context;
    int _width, _height;
    GLuint _framebuffer = 0, _color = 0, _depth = 0;
    bool _complete = false;
};

/// Keeps the GL driver that EGL loaded (Mesa's "*_dri.so" or "libgallium*") in memory until the
/// process ends instead of unloading it at exit, so that a leak checker run at exit can still name
/// the driver's own allocations (and a suppression can single them out).
void KeepGlDriverLoaded() {
    // Visits only the libraries already in the process, so it has to run after EGL has loaded the
    // driver.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // a promotion: no new reference is kept
            // Zero keeps the iteration going, so every library that matches is pinned, not just
            // the first.
            return 0;
        },
        nullptr);
}

}  // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateOffscreenDevice(int width, int height) {
    // The function belongs to an extension and is looked up at run time; without it the display
    // stays EGL_NO_DISPLAY and the check below reports the failure.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        Log::Error("[Graphics] No surfaceless EGL display (Mesa's EGL is needed for headless rendering)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        Log::Error("[Graphics] EGL failed to start (error 0x{0:X})", eglGetError());
        return nullptr;
    }
    KeepGlDriverLoaded();
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed and still match nothing, which is why the count is tested too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        // Drawing goes to the device's own framebuffer and not to an EGL surface, so any ES 3
        // configuration will do when the colour and depth sizes can't be met.
        const EGLint anyConfig[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anyConfig, &config, 1, &count) || count == 0) {
            Log::Error("[Graphics] No EGL configuration for OpenGL ES 3");
            eglTerminate(display);
            return nullptr;
        }
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log::Error("[Graphics] Can't create a surfaceless OpenGL ES 3 context (error 0x{0:X})", eglGetError());
        eglTerminate(display);
        return nullptr;
    }
    auto device = std::make_unique<OffscreenDevice>(display, context, width, height);
    // Returning here destroys the device, and its destructor ends the context and the display, so
    // this path needs no eglTerminate of its own.
    if (!device->complete()) {
        Log::Error("[Graphics] The offscreen framebuffer is incomplete");
        return nullptr;
    }
    return device;
}

}  // namespace Kestrum::Engine
