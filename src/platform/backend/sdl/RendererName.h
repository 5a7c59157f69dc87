#pragma once
#include <string>

namespace ostrel {

/// The name of the driver that draws through the current GL context (GL_RENDERER), e.g. "llvmpipe
/// (LLVM 15.0.6, 256 bits)". In the browser, where GL_RENDERER is masked, the page's unmasked name
/// when the browser gives it (and before any context exists, the one a new context would get).
std::string CurrentRendererName();

} // namespace ostrel
