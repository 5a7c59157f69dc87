#pragma once
#include <string>

#include <glm/vec2.hpp>

#include <cstdint>

struct SDL_Window;

namespace ostrel {

/// The game's window with its OpenGL ES 3.0 context, made through SDL2 (over EGL, as on phones; it
/// works on desktop Mesa and under Xvfb). Resizable; the drawable size is what the game draws at.
/// SDL's off-screen driver counts as no display unless SDL_VIDEODRIVER=offscreen asks for it.
class SdlWindow {
public:
    /// How to open the window.
    struct Options {
        int width = 540;              ///< window width in screen points
        int height = 960;             ///< window height in screen points
        std::string title = "Ostrel"; ///< the window's caption
        /// Anti-aliasing samples, 0 for none (falls back to none when the driver refuses); AUTO_SAMPLES:
        /// GPU_SAMPLES on a GPU, none under a software rasteriser.
        int multisamples = AUTO_SAMPLES;
    };
    /// Asks for the anti-aliasing that suits the driver.
    static constexpr int AUTO_SAMPLES = -1;
    /// The anti-aliasing a GPU gets when nothing else is asked.
    static constexpr int GPU_SAMPLES = 4;

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Starts SDL's video, opens the window and makes its context current; false with the reason
    /// (no display, no GL ES 3) in `error`. With AUTO_SAMPLES the window is made hidden with GPU_SAMPLES
    /// first; when its driver turns out to be a software rasteriser it is made again without. In the
    /// browser, where a canvas cannot be made again, the page names its driver before (WebPage).
    bool Open(const Options& options, std::string& error);
    /// Closes the window and SDL's video.
    void Close();

    /// Size in pixels of what is drawn.
    glm::ivec2 drawableSize() const;
    /// Size in screen points (the unit of mouse events).
    glm::ivec2 windowSize() const;
    /// Shows the frame just drawn.
    void Swap();
    /// Vertical blanks to wait per swap (0 off); false when the driver cannot.
    bool SetSwapInterval(int interval);
    /// Asks for a new size or full screen (the resize event reports the outcome).
    void Request(int width, int height, bool fullScreen);
    /// The GL renderer's own name, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)" (CurrentRendererName).
    const std::string& rendererName() const { return _renderer; }
    /// Anti-aliasing samples of the window's frame buffer (0 for none), as the driver granted them.
    int multisamples() const { return _samples; }
    /// SDL's window, null while closed.
    SDL_Window* handle() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool CreateWindowAndContext(const Options& options, int samples, uint32_t flags, std::string& error);
    void DestroyWindowAndContext();

    bool _videoStarted = false;
    std::string _renderer;
    int _samples = 0;
};

} // namespace ostrel
