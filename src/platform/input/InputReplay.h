#pragma once
#include <cstddef>
#include <vector>

#include "platform/input/InputScript.h"

namespace ostrel {

class Input;

/// Plays an InputScript into the current engine's input: at the start of every input phase the
/// steps that are due go into the input queue exactly as a device's events would, and are applied
/// in that same phase. Frames and seconds count from the first input phase after construction
/// (frame 0, 0 s). Steps are applied in script order: a due step waits for the steps above it.
/// Destroying the replay queues the up halves of its taps and key presses still waiting, so no key
/// or button stays held. Destroy the replay before its engine.
class InputReplay {
public:
    explicit InputReplay(InputScript script);
    ~InputReplay();
    InputReplay(const InputReplay&) = delete;
    InputReplay& operator=(const InputReplay&) = delete;

    /// Every step, tap and key releases included, has gone into the input queue.
    bool finished() const { return _next >= _script.steps().size() && _releases.empty(); }
    /// Steps of the script queued so far.
    size_t stepsPlayed() const { return _next; }

private:
    void BeforeSample();
    bool Due(const InputScript::Step& step) const;
    void Play(const InputScript::Step& step);
    static glm::vec2 EnginePixels(glm::vec2 topLeft);

    InputScript _script;
    Input* _input = nullptr;
    size_t _next = 0;
    bool _begun = false;
    long long _frame = 0;                     // frames begun since the replay began, this one counted from 0
    double _startRealtime = 0;                // the engine's real clock at frame 0
    std::vector<InputScript::Step> _releases; // the up halves of taps and keys, for the next frame
};

} // namespace ostrel
