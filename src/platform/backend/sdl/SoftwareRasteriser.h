#pragma once
#include <string_view>

namespace ostrel {

/// Whether a GL renderer's name (GL_RENDERER) is a rasteriser that draws on the CPU: Mesa's llvmpipe and
/// softpipe, and SwiftShader (alone or under ANGLE). Such a driver spends most of a frame on its own
/// pixels, so the window turns off what costs pixels there (multisampling) unless asked for it.
bool IsSoftwareRasteriser(std::string_view rendererName);

} // namespace ostrel
