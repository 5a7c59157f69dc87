#pragma once

namespace ostrel {

/// A display mode or a render size, in pixels.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60; ///< frames per second the display shows (0 when unknown)
    bool operator==(const Resolution&) const = default;
};

} // namespace ostrel
