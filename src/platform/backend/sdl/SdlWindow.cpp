#include "platform/backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "platform/backend/sdl/RendererName.h"
#include "platform/backend/sdl/SoftwareRasteriser.h"

namespace ostrel {

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const Options& options, std::string& error) {
    // Over X11, SDL makes the OpenGL ES context through GLX where GLX can, else through EGL (the path
    // phones take). Not forced to EGL: under Mesa's software rasteriser EGL sends every frame to the X
    // server through its socket while GLX shares the memory, which is 2 ms a frame at 540x960.
    // Touch and mouse each report for themselves: the engine's input makes the first finger the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _videoStarted = true;
    // With no X11 or Wayland display SDL falls back to drawing off screen, where nobody could play;
    // that counts as no display unless SDL_VIDEODRIVER asked for it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool offscreen = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (offscreen && !(asked && SDL_strcmp(asked, driver) == 0)) {
        error = "no display: neither X11 nor Wayland can be reached";
        Close();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // A canvas keeps the attributes of its first context, so it cannot be made again without samples;
    // but the page can name its driver before there is one (a scratch canvas).
    const bool automatic = false;
    const int samples = options.multisamples >= 0                     ? options.multisamples
                        : IsSoftwareRasteriser(CurrentRendererName()) ? 0
                                                                      : GPU_SAMPLES;
#else
    const bool automatic = options.multisamples < 0;
    const int samples = automatic ? GPU_SAMPLES : options.multisamples;
#endif
    // Which driver draws is known only once a context exists, and a window's samples are fixed when it
    // is made: the automatic choice makes a hidden window first and shows it only once it suits.
    if (!CreateWindowAndContext(options, samples, flags | (automatic ? SDL_WINDOW_HIDDEN : 0), error)) {
        Close();
        return false;
    }
    if (automatic) {
        if (_samples > 0 && IsSoftwareRasteriser(_renderer)) {
            DestroyWindowAndContext();
            if (!CreateWindowAndContext(options, 0, flags, error)) {
                Close();
                return false;
            }
        } else {
            SDL_ShowWindow(_window);
        }
    }
    return true;
}

bool SdlWindow::CreateWindowAndContext(const Options& options, int samples, uint32_t flags,
                                       std::string& error) {
    for (int tried : {samples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, tried > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, tried);
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (_window) {
            _context = SDL_GL_CreateContext(_window);
            if (_context) break;
            SDL_DestroyWindow(_window);
            _window = nullptr;
        }
        if (tried == 0) break;
    }
    if (!_window || !_context) {
        error = std::string("cannot open an OpenGL ES 3.0 window: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    int granted = 0;
    _samples = SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &granted) == 0 ? std::max(0, granted) : 0;
    _renderer = CurrentRendererName();
    return true;
}

void SdlWindow::DestroyWindowAndContext() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
}

void SdlWindow::Close() {
    DestroyWindowAndContext();
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
}

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

void SdlWindow::Swap() {
    if (_window) SDL_GL_SwapWindow(_window);
}

bool SdlWindow::SetSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void SdlWindow::Request(int width, int height, bool fullScreen) {
    if (!_window) return;
    SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen && width > 0 && height > 0) SDL_SetWindowSize(_window, width, height);
}

} // namespace ostrel
