#include "platform/backend/web/WebLoop.h"

#include <emscripten.h>

namespace ostrel {

namespace {
void RunFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if ((*frame)()) return;
    emscripten_cancel_main_loop();
    delete frame;
}
} // namespace

void WebLoop::Start(std::function<bool()> frame) {
    // Not an endless loop of main's: main returns, and the runtime stays for the page's frames.
    emscripten_set_main_loop_arg(&RunFrame, new std::function<bool()>(std::move(frame)), 0, 0);
}

} // namespace ostrel
