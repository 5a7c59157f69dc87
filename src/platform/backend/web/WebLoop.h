#pragma once
#include <functional>

namespace ostrel {

/// The browser's frame loop: the page calls `frame` once per display refresh (requestAnimationFrame,
/// through emscripten_set_main_loop) until it returns false. Start returns at once; whatever `frame`
/// uses must outlive the call (the program hands it over for the page's lifetime).
class WebLoop {
public:
    static void Start(std::function<bool()> frame);
};

} // namespace ostrel
