/*
 * Opens an SDL window with an OpenGL ES 3.0 context and hands both to a graphics device that draws
 * to it. CreateWindowDevice keeps to the order SDL needs: hints, video system, attributes, window,
 * context. Until its last line it must free what it has made; from then on the WindowDevice owns
 * both and frees them in its destructor.
 */
#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace Kestrum::Engine {
namespace {

class WindowDevice final : public GraphicsDevice {
public:
    WindowDevice(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {}
    // The context goes first, while the window it was made for still exists.
    ~WindowDevice() override {
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
    }
    // Pixels, not window units: on a high-DPI screen a window 800 wide may give 1600. Asked afresh
    // on each call because the window can be resized.
    int width() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(_window, &w, &h);
        return w;
    }
    int height() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(_window, &w, &h);
        return h;
    }
    unsigned DefaultFramebuffer() const override { return 0; }
    bool IsWindow() const override { return true; }
    void Present() override { SDL_GL_SwapWindow(_window); }

private:
    SDL_Window* _window;
    SDL_GLContext _context;
};

}  // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateWindowDevice(const std::string& title, int width, int height) {
    // EGL under X11 too, so that the GLES library dispatches to the same context everywhere.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("[Graphics] Can't start the video system: {0}", SDL_GetError());
        return nullptr;
    }
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        // Some drivers refuse multisampling; try once more without it.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        // The other attributes still hold, so the second try asks for the same depth, stencil and
        // double buffer.
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    }
    if (!window) {
        Log::Error("[Graphics] Can't open a window: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error("[Graphics] Can't create an OpenGL ES 3.0 context: {0}", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent; 1 asks
    // Present to wait for the vertical refresh.
    SDL_GL_SetSwapInterval(1);
    return std::make_unique<WindowDevice>(window, context);
}

}  // namespace Kestrum::Engine
