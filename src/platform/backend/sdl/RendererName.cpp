#include "platform/backend/sdl/RendererName.h"

#ifdef __EMSCRIPTEN__
#include "platform/backend/web/WebPage.h"
#else
#include <GLES3/gl3.h>
#endif

namespace ostrel {

std::string CurrentRendererName() {
#ifdef __EMSCRIPTEN__
    // Asked of the page: before the canvas has its context there is no GL to ask.
    return WebPage::RendererName();
#else
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
#endif
}

} // namespace ostrel
