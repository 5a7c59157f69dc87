#pragma once
#include <string_view>

namespace ostrel {

/// The short floating message of a refused player action ("Slots full!", "Board is full!"), shown at
/// the centre of the screen by the scene's floating text (GMgr::AnimateTxt); each one is also a line
/// in the log.
class RefusalMessage {
public:
    /// Shows `text` at the screen centre (width × 0.5, height × 0.5, in pixels).
    static void Show(std::string_view text);
};

} // namespace ostrel
