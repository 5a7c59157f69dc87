#pragma once
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

namespace ostrel {

/// The fingers on the screen and their phases, frame by frame. Each finger shows one phase per
/// frame, so an event that would hide the phase a finger already took this frame (a lift in the
/// frame it landed) is handed back to wait for the next frame: a tap that starts and ends between
/// two frames is seen as Began, then Ended.
class TouchTracker {
public:
    /// What became of one touch event.
    enum class Outcome {
        Applied,  ///< the finger changed as the event says
        Deferred, ///< retry at the next frame (with every later event of the same finger)
        Ignored,  ///< a second finger while multi-touch is off: dropped, as are its later events
        Rejected  ///< makes no sense (an unknown finger, a finger landing twice): dropped
    };

    /// Starts a frame: fingers that ended or were canceled leave; the others turn Stationary.
    void BeginFrame();
    /// Applies a Touch event; with `multiTouch` off, fingers landing while another is down are ignored.
    Outcome Apply(const InputEvent& event, bool multiTouch);

    /// This frame's fingers, in the order they landed.
    const std::vector<Touch>& touches() const { return _touches; }
    /// The finger that stands for the mouse: the one that landed while no other was down, until it
    /// leaves; -1 when there is none.
    int primaryFingerId() const { return _primary; }

private:
    Touch* Find(int fingerId);
    bool AnyDown() const;

    std::vector<Touch> _touches;
    std::vector<glm::vec2> _startPositions; // per touch: where it stood when the frame began
    std::vector<int> _ignored;              // fingers dropped while multi-touch is off
    int _primary = -1;
};

} // namespace ostrel
