#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"

namespace ostrel {

/// A recorded or hand-written run of input: one JSON object per line, each a pointer or key event
/// timed by frame or by seconds. Blank lines and lines starting with '#' are skipped.
///
///     {"frame": 30, "type": "down", "x": 270, "y": 480}
///     {"time": 1.5, "type": "tap", "x": 270, "y": 800, "finger": 0}
///     {"frame": 90, "type": "key", "key": "Escape"}
///
/// - `frame` (integer ≥ 0, frames counted from 0 since the replay began) or `time` (seconds ≥ 0 of
///   real time since the replay began): exactly one of them.
/// - `type`: "down", "move", "up", "tap" (down, then up one frame later) for the pointer; "keydown",
///   "keyup", "key" (down, then up one frame later) for a key.
/// - Pointer events: `x`, `y` in window pixels with the origin at the top-left corner, as a
///   screenshot shows them; `button` (0 left, 1 right, 2 middle; the mouse only, 0 when left out) or
///   `finger` (integer ≥ 0: a touch of that finger instead of the mouse).
/// - Key events: `key`, a key name as KeyCode spells it ("Escape", "T", "Space", "F5").
/// Lines are applied in file order, so no line may go back in time, on its own clock or against the
/// other one's last line (frames counted at 60 a second).
class InputScript {
public:
    /// How frames and seconds are compared when a script mixes both clocks (the fixed step's rate).
    static constexpr double FRAMES_PER_SECOND = 60;

    /// What one line asks for.
    struct Step {
        enum class Type { Down, Move, Up, Tap, KeyDown, KeyUp, Key };
        enum class Clock { Frame, Seconds };

        int line = 0;               ///< line number in the file, from 1
        Clock clock = Clock::Frame; ///< which of `frame` and `seconds` times the step
        long long frame = 0;        ///< Clock::Frame: frames since the replay began
        double seconds = 0;         ///< Clock::Seconds: real seconds since the replay began
        Type type = Type::Move;
        glm::vec2 position{0, 0};    ///< pointer steps: pixels, origin top-left
        int button = 0;              ///< mouse button
        int finger = -1;             ///< finger id of a touch, -1 for the mouse
        KeyCode key = KeyCode::None; ///< key steps
    };

    /// Parses a whole script; `source` names it in errors. On faults returns nothing and fills
    /// `errors` with one line per bad line, "source:line: what is wrong".
    static std::optional<InputScript> Parse(const std::string& text, const std::string& source,
                                            std::vector<std::string>& errors);
    /// Reads and parses a file; a file that cannot be read is one error naming it.
    static std::optional<InputScript> Load(const std::filesystem::path& path,
                                           std::vector<std::string>& errors);

    const std::vector<Step>& steps() const { return _steps; }

private:
    std::vector<Step> _steps;
};

} // namespace ostrel
