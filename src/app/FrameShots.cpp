/*
 * Parses frame and file pairs and asks for a screen capture when the frame counter reaches one of
 * them. The counter moves on the input's sampling event, which the object follows from
 * construction to destruction.
 */
#include "app/FrameShots.h"

#include <charconv>

#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"

namespace ostrel {

bool FrameShots::Parse(const std::vector<std::string>& texts,
                       std::vector<std::pair<long long, std::string>>& shots, std::string& error) {
    for (const std::string& text : texts) {
        size_t colon = text.find(':');
        long long frame = -1;
        // Without a colon the range is empty, so from_chars reports a fault and frame stays -1.
        const char* end = text.data() + (colon == std::string::npos ? 0 : colon);
        auto [stop, fault] = std::from_chars(text.data(), end, frame);
        // "5:a.png" gives frame 5 and file a.png; "5x:a.png" fails because parsing stops before
        // the colon. The text is split at the first colon, so a file name may hold more of them.
        if (colon == std::string::npos || colon == 0 || fault != std::errc() || stop != end || frame < 0 ||
            colon + 1 == text.size()) {
            error = "--screenshot-at " + text + ": expected FRAME:FILE with FRAME a whole number from 0";
            return false;
        }
        shots.emplace_back(frame, text.substr(colon + 1));
    }
    return true;
}

FrameShots::FrameShots(std::vector<std::pair<long long, std::string>> shots)
    : _shots(std::move(shots)), _input(&Input::Get()) {
    _input->sampling.Add(this, &FrameShots::BeforeSample);
}

FrameShots::~FrameShots() {
    _input->sampling.Remove(this, &FrameShots::BeforeSample);
}

void FrameShots::BeforeSample() {
    // The counter starts at -1, so the first sample is frame 0.
    ++_frame;
    for (const auto& [frame, file] : _shots)
        if (frame == _frame) ScreenCapture::CaptureScreenshot(file);
}

} // namespace ostrel
