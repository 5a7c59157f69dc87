#pragma once
#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace ostrel {

/// The page around the game in the browser build: what the page's script (ostrel-pre.js, in ostrel.js)
/// gives the engine and what the engine tells it. Every call returns at once; nothing here waits.
class WebPage {
public:
    /// The canvas' size in CSS pixels (the viewport, as the page lays it out).
    static glm::ivec2 CanvasCssSize();
    /// The device pixel ratio (3 on many phones).
    static double PixelRatio();
    /// The driver that draws the page's WebGL, of the current context or, before there is one, of a
    /// scratch canvas: unmasked through WEBGL_debug_renderer_info (Chromium's GL_RENDERER says only
    /// "WebKit WebGL"), else GL_RENDERER; empty without WebGL 2.
    static std::string RendererName();
    /// Why the browser refused the persistent store when the page loaded (private mode, quota, no
    /// IndexedDB); empty when the saves are kept.
    static std::string StoreRefusal();
    /// Tells the page that the save store committed: it copies the data folder to IndexedDB within a second.
    static void StoreCommitted();
    /// The player has touched, clicked or typed on the page (sound may start).
    static bool Tapped();
    /// Sets window.ostrelReady (the main scene has run its first frame).
    static void MarkReady();
    /// Opens `url` in a new tab, without giving it this page.
    static void OpenInNewTab(const std::string& url);
    /// Vibrates for `milliseconds` where the browser can (navigator.vibrate); nothing elsewhere.
    static void Vibrate(int milliseconds);
    /// Ends a vibration.
    static void StopVibration();
    /// The page's safe area (window.ostrelSafeArea(): the notch and rounded corners), in CSS pixels.
    struct Insets {
        float top = 0, right = 0, bottom = 0, left = 0;
    };
    static Insets SafeArea();

    /// What window.ostrelStatus() returns, as JSON text; set by the program.
    static void SetStatus(std::function<std::string()> status);
    /// The status now (for window.ostrelStatus).
    static const char* Status();
    /// The page calls this on the browser's back gesture or button (popstate): the game's back key.
    static void Back();
};

} // namespace ostrel
