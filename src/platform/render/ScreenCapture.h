#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace ostrel {

/// Screenshots: the game asks for one, the windowed backend writes the frame being drawn as a PNG at
/// the end of that frame's render phase. Headless nothing is drawn, so requests stay queued (tests
/// read them) until a backend takes them.
class ScreenCapture : public EngineService {
public:
    /// Made by the engine on first use.
    explicit ScreenCapture(Engine&) {}

    /// Asks for a PNG of this frame at `path` (relative paths are taken from the working folder).
    static void CaptureScreenshot(const std::string& path);
    /// The requests not yet taken, oldest first.
    static const std::vector<std::string>& pending();
    /// Hands the waiting requests to the backend and forgets them.
    static std::vector<std::string> TakePending();

    /// The current engine's capture queue.
    static ScreenCapture& Get();

private:
    std::vector<std::string> _pending;
};

} // namespace ostrel
