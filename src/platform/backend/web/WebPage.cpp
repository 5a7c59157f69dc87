/*
 * Connects the C++ game with the script of the page around it, in both directions. Calls towards
 * the page go through small EM_JS functions that read or call hooks on Module and window, or
 * browser APIs directly. Calls from the page enter through the two exported C functions at the
 * end, which forward to Status and Back. Back only queues SDL key events, so the game meets them
 * in its normal event handling.
 */
#include "platform/backend/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL2/SDL.h>

namespace ostrel {

namespace {
// Holds the one callback that SetStatus writes and Status reads. It is empty until SetStatus runs,
// so Status has to test it before calling.
std::function<std::string()>& StatusSource() {
    static std::function<std::string()> status;
    return status;
}

// clang-format off
EM_JS(void, ostrel_store_committed, (), {
    if (Module.ostrelStoreCommitted) Module.ostrelStoreCommitted();
});
EM_JS(int, ostrel_tapped, (), {
    return Module.ostrelTapped ? 1 : 0;
});
EM_JS(void, ostrel_mark_ready, (), {
    window.ostrelReady = true;
});
EM_JS(void, ostrel_open_in_new_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
EM_JS(void, ostrel_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
// The pointer arrives as a byte address while HEAPF32 counts floats, hence the shift: address 4096
// is index 1024. The order top, right, bottom, left must match the one SafeArea unpacks. A missing
// hook, a missing side or NaN becomes 0.
EM_JS(void, ostrel_safe_area, (float* insets), {
    const a = typeof window.ostrelSafeArea === "function" ? window.ostrelSafeArea() : null;
    const at = insets >> 2;
    HEAPF32[at] = (a && +a.top) || 0;
    HEAPF32[at + 1] = (a && +a.right) || 0;
    HEAPF32[at + 2] = (a && +a.bottom) || 0;
    HEAPF32[at + 3] = (a && +a.left) || 0;
});
// A context made here only to ask for the name is given up at the end, because browsers limit how
// many live ones a page may hold. stringToUTF8 cuts the text to `size` bytes, terminator included.
EM_JS(void, ostrel_unmasked_renderer, (char* name, int size), {
    let gl = typeof GLctx !== "undefined" && GLctx ? GLctx : null;
    const scratch = !gl;
    if (scratch) gl = document.createElement("canvas").getContext("webgl2");
    const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    const text = !gl ? "" : String((info && gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) ||
                                   gl.getParameter(gl.RENDERER) || "");
    if (scratch && gl) {
        const lose = gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
    }
    stringToUTF8(text, name, size);
});
// clang-format on
} // namespace

glm::ivec2 WebPage::CanvasCssSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    return {static_cast<int>(w), static_cast<int>(h)};
}

double WebPage::PixelRatio() {
    return emscripten_get_device_pixel_ratio();
}

std::string WebPage::RendererName() {
    char name[256] = {};
    ostrel_unmasked_renderer(name, sizeof name);
    return name;
}

std::string WebPage::StoreRefusal() {
    return emscripten_run_script_string("String(Module.ostrelStoreRefusal || '')");
}

void WebPage::StoreCommitted() {
    ostrel_store_committed();
}

bool WebPage::Tapped() {
    return ostrel_tapped() != 0;
}

void WebPage::MarkReady() {
    ostrel_mark_ready();
}

void WebPage::OpenInNewTab(const std::string& url) {
    ostrel_open_in_new_tab(url.c_str());
}

void WebPage::Vibrate(int milliseconds) {
    ostrel_vibrate(milliseconds);
}

void WebPage::StopVibration() {
    // By the Vibration API, a length of 0 cancels the vibration under way.
    ostrel_vibrate(0);
}

WebPage::Insets WebPage::SafeArea() {
    float insets[4] = {};
    ostrel_safe_area(insets);
    return {insets[0], insets[1], insets[2], insets[3]};
}

void WebPage::SetStatus(std::function<std::string()> status) {
    StatusSource() = std::move(status);
}

const char* WebPage::Status() {
    // Static so that the returned pointer outlives the call; the next call overwrites the text, so
    // the script has to copy it first. Without a source the text is JSON's null.
    static std::string text;
    text = StatusSource() ? StatusSource()() : std::string("null");
    return text.c_str();
}

void WebPage::Back() {
    // The game's back key is Escape, as on a desktop; it arrives with the frame's other events.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&key);
    // The release follows the press at once, so Escape is not left held down.
    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    SDL_PushEvent(&key);
}

} // namespace ostrel

// What the page's script calls.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* ostrel_status() {
    return ostrel::WebPage::Status();
}
EMSCRIPTEN_KEEPALIVE void ostrel_back() {
    ostrel::WebPage::Back();
}
}
