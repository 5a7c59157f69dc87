#pragma once
#include <string>
#include <utility>
#include <vector>

namespace ostrel {

class Input;

/// Pictures of chosen frames of a window run (`ostrel play --screenshot-at FRAME:FILE`): at the start
/// of frame FRAME (counted from 0, as --frames and --input count) the screen capture is asked for, and
/// the window writes FILE at the end of that frame's drawing. Destroy before the engine.
class FrameShots {
public:
    /// Reads "FRAME:FILE" texts; false with `error` naming the first bad one.
    static bool Parse(const std::vector<std::string>& texts,
                      std::vector<std::pair<long long, std::string>>& shots, std::string& error);

    /// Follows the current engine's input phases.
    explicit FrameShots(std::vector<std::pair<long long, std::string>> shots);
    ~FrameShots();
    FrameShots(const FrameShots&) = delete;
    FrameShots& operator=(const FrameShots&) = delete;

private:
    void BeforeSample();

    std::vector<std::pair<long long, std::string>> _shots;
    Input* _input = nullptr;
    long long _frame = -1;
};

} // namespace ostrel
