#pragma once
#include <functional>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/device/Resolution.h"

namespace ostrel {

/// The screen the game draws on: its render size in pixels, the display's own mode and a game's
/// request for another resolution. One per engine; the static calls reach the current engine's.
/// Pixel coordinates everywhere in the engine have their origin at the bottom-left corner, y up.
class Screen : public EngineService {
public:
    /// A resolution asked for by the game, applied at the next frame's input phase at the earliest.
    struct Request {
        int width = 0;
        int height = 0;
        bool fullScreen = false;
    };
    /// How far a notch, a camera hole or rounded corners reach into the screen from each edge, in pixels.
    struct Insets {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
        bool operator==(const Insets&) const = default;
    };
    /// A rectangle of the screen in pixels from its bottom-left corner.
    struct Area {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };
    /// Applies a request; a windowed backend installs one that resizes its window and reports the
    /// outcome later through SetSize (or never: the game times out).
    using Applier = std::function<void(const Request&)>;

    /// Size of a new screen when no backend says otherwise: the portrait window of the desktop build.
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    /// Made by the engine on first use; hooks the input phase to apply requests.
    explicit Screen(Engine& engine);
    ~Screen() override;

    // --- The game's side ----------------------------------------------------------------------------
    /// Current render width in pixels.
    static int width();
    /// Current render height in pixels.
    static int height();
    /// Pixels per inch of the display, or 0 when the backend does not know.
    static float dpi();
    /// Whether the game runs full screen.
    static bool fullScreen();
    /// The display's own current mode (which a resolution request does not change).
    static Resolution currentResolution();
    /// The part of the screen that nothing of the device covers: the whole screen less the safe-area
    /// insets (all zero on a desktop, where SDL knows of none; the browser passes the page's).
    static Area SafeArea();
    /// The insets SafeArea leaves out.
    static Insets safeAreaInsets();
    /// Asks for a render resolution; the change takes effect at a later frame, or never.
    static void SetResolution(int width, int height, bool fullScreen);

    // --- The backend's side -------------------------------------------------------------------------
    /// Reports the render size the backend now draws at.
    static void SetSize(int width, int height);
    /// Reports the display's mode.
    static void SetDisplayResolution(const Resolution& resolution);
    /// Reports the display's pixel density.
    static void SetDpi(float dpi);
    /// Reports the display's safe-area insets in render pixels (negative values count as 0).
    static void SetSafeAreaInsets(const Insets& insets);
    /// Reports whether the game now runs full screen.
    static void SetFullScreen(bool fullScreen);
    /// Replaces how requests are applied; without one (headless), a request becomes the render size
    /// at the next frame's input phase.
    static void SetApplier(Applier applier);
    /// The request still waiting for the next input phase, if any.
    static std::optional<Request> pendingRequest();

    /// The current engine's screen.
    static Screen& Get();

private:
    void ApplyPending();

    Engine& _engine;
    int _phaseId = 0;
    int _width = DEFAULT_WIDTH;
    int _height = DEFAULT_HEIGHT;
    float _dpi = 0;
    bool _fullScreen = false;
    Insets _insets;
    Resolution _display{DEFAULT_WIDTH, DEFAULT_HEIGHT, 60};
    std::optional<Request> _pending;
    Applier _applier;
};

} // namespace ostrel
