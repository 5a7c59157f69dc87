#pragma once
#include <string>

#include "platform/core/Component.h"

namespace ostrel {

/// F5 saves a capture of the screen at its own size into the data folder, numbered on from the
/// last capture ever taken on this device ("screenshot_id").
class ScreenshotTaker : public Component {
public:
    /// Preferences key of the last capture's number.
    static constexpr const char* SCREENSHOT_ID_KEY = "screenshot_id";

    /// Takes a capture when F5 went down in this frame.
    void Update() override;
    /// Counts the capture on and asks for it; returns the file's path.
    std::string TakeScreenshot();

    /// "screenshot (WxH) N.png".
    static std::string FileName(int width, int height, int number);
};

} // namespace ostrel
