#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/PixelImage.h"

namespace ostrel {

/// Pictures drawn in code, so scenes and UI have shapes without shipping image files. A sprite or a
/// Sprite asset's texture names one as "builtin/<name>": "white" (a plain square), "rounded" (a square
/// with rounded corners), "circle", "ring", "plus", "glow" (a soft light fading out), "soft" (a soft
/// round particle), "shadow" (a dark blur), "tile" (a floor tile with a light rim), "coin", "heart",
/// "sword", "boot", "cross", "flame", "key", "skull", "hand", "speaker", "vibrate", "gear", "camera",
/// "barracks". All are white (or grey-shaded) so that their colour comes from the tint.
class BuiltinSprites {
public:
    /// Prefix that marks a built-in picture in a sprite or texture name.
    static constexpr std::string_view PREFIX = "builtin/";
    /// Side in pixels of every built-in picture.
    static constexpr int SIZE = 64;

    /// The picture for "builtin/<name>" (or a bare name); an empty image when there is none.
    static PixelImage Make(std::string_view name);
    /// True if `name` (with or without the prefix) names a built-in picture.
    static bool Has(std::string_view name);
    /// The bare name of a "builtin/<name>" text, or empty when it has no such prefix.
    static std::string_view Strip(std::string_view name);
    /// Every built-in picture's bare name.
    static std::vector<std::string> Names();
};

} // namespace ostrel
