/*
 * Queues screenshot paths on the current engine until a backend takes them; an empty path is
 * logged and dropped.
 */
#include "platform/render/ScreenCapture.h"

#include <utility>

#include "platform/core/Log.h"

namespace ostrel {

ScreenCapture& ScreenCapture::Get() {
    return Engine::Current().GetService<ScreenCapture>();
}

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (path.empty()) {
        Log::Error("ScreenCapture: a screenshot needs a file name");
        return;
    }
    Get()._pending.push_back(path);
}

const std::vector<std::string>& ScreenCapture::pending() {
    return Get()._pending;
}

std::vector<std::string> ScreenCapture::TakePending() {
    // The exchange leaves an empty queue behind, so each request is handed out once.
    return std::exchange(Get()._pending, {});
}

} // namespace ostrel
