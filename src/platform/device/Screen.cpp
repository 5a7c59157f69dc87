/*
 * Holds one engine's screen state and brings a requested resolution into effect during the input
 * phase. SetResolution only stores the request; ApplyPending later hands it to the applier or,
 * without one, writes it into the size and full-screen fields. SetSize and the other reporting
 * setters change their fields at once and leave a waiting request alone.
 */
#include "platform/device/Screen.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace ostrel {

namespace {
bool ValidSize(int width, int height, const char* what) {
    if (width > 0 && height > 0) return true;
    Log::Error(std::string("Screen: ") + what + " needs a positive size, got " + std::to_string(width) + "x" +
               std::to_string(height));
    return false;
}
} // namespace

Screen::Screen(Engine& engine) : _engine(engine) {
    _phaseId = engine.AddPhaseHandler(FramePhase::Input, [this] { ApplyPending(); });
}

Screen::~Screen() {
    // The handler captures `this`, so it has to be removed before the object is gone.
    _engine.RemovePhaseHandler(_phaseId);
}

Screen& Screen::Get() {
    return Engine::Current().GetService<Screen>();
}

int Screen::width() {
    return Get()._width;
}
int Screen::height() {
    return Get()._height;
}
float Screen::dpi() {
    return Get()._dpi;
}
bool Screen::fullScreen() {
    return Get()._fullScreen;
}
Resolution Screen::currentResolution() {
    return Get()._display;
}

Screen::Insets Screen::safeAreaInsets() {
    return Get()._insets;
}

Screen::Area Screen::SafeArea() {
    const Screen& s = Get();
    const float w = static_cast<float>(s._width), h = static_cast<float>(s._height);
    // Insets larger than the screen leave an empty area at the screen's edge, never a negative size.
    const float left = std::min(s._insets.left, w), bottom = std::min(s._insets.bottom, h);
    // At width 540, insets of left 30 and right 20 give x 30 and width 490; a left inset of 600 is
    // cut to 540, and the width of -20 becomes 0.
    return {left, bottom, std::max(0.0f, w - left - s._insets.right),
            std::max(0.0f, h - bottom - s._insets.top)};
}

void Screen::SetSafeAreaInsets(const Insets& insets) {
    Get()._insets = {std::max(0.0f, insets.left), std::max(0.0f, insets.right), std::max(0.0f, insets.top),
                     std::max(0.0f, insets.bottom)};
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (!ValidSize(width, height, "SetResolution")) return;
    // A later request replaces an earlier one not yet applied: only the last wish counts.
    Get()._pending = Request{width, height, fullScreen};
}

void Screen::SetSize(int width, int height) {
    if (!ValidSize(width, height, "SetSize")) return;
    Screen& s = Get();
    s._width = width;
    s._height = height;
}

void Screen::SetDisplayResolution(const Resolution& resolution) {
    if (!ValidSize(resolution.width, resolution.height, "SetDisplayResolution")) return;
    Get()._display = resolution;
}

void Screen::SetDpi(float dpi) {
    // NaN fails the comparison too, so it is stored as 0 like a negative value.
    Get()._dpi = dpi > 0 ? dpi : 0;
}
void Screen::SetFullScreen(bool fullScreen) {
    Get()._fullScreen = fullScreen;
}
void Screen::SetApplier(Applier applier) {
    Get()._applier = std::move(applier);
}
std::optional<Screen::Request> Screen::pendingRequest() {
    return Get()._pending;
}

void Screen::ApplyPending() {
    if (!_pending) return;
    // Copied and cleared before the applier runs, so a SetResolution made from inside the applier
    // waits for a later input phase instead of being wiped.
    Request request = *_pending;
    _pending.reset();
    if (_applier) {
        // The size and full-screen fields keep their old values here until SetSize and
        // SetFullScreen report new ones.
        _applier(request);
        return;
    }
    _width = request.width;
    _height = request.height;
    _fullScreen = request.fullScreen;
}

} // namespace ostrel
