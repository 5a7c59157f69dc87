/*
 * Saves numbered screen captures on F5 or on a direct call. The number lives in the preferences,
 * so it goes on across sessions.
 */
#include "shell/ScreenshotTaker.h"

#include "persistence/PlayerPrefs.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"

namespace ostrel {

void ScreenshotTaker::Update() {
    if (Input::GetKeyDown(KeyCode::F5)) TakeScreenshot();
}

std::string ScreenshotTaker::TakeScreenshot() {
    // A device without the key starts at 1.
    int number = PlayerPrefs::GetInt(SCREENSHOT_ID_KEY, 0) + 1;
    // Stored before the capture is asked for, so a failed capture leaves a gap and its number is
    // not used again.
    PlayerPrefs::SetInt(SCREENSHOT_ID_KEY, number);
    // The data folder, never the working directory the game happened to be started from.
    std::string path =
        (Application::persistentDataPath() / FileName(Screen::width(), Screen::height(), number)).string();
    ScreenCapture::CaptureScreenshot(path);
    return path;
}

// A seventh capture at 1080x1920 is named "screenshot (1080x1920) 7.png".
std::string ScreenshotTaker::FileName(int width, int height, int number) {
    return "screenshot (" + std::to_string(width) + "x" + std::to_string(height) + ") " +
           std::to_string(number) + ".png";
}

} // namespace ostrel
