#include "platform/input/InputReplay.h"

#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"

namespace ostrel {

using Step = InputScript::Step;

InputReplay::InputReplay(InputScript script) : _script(std::move(script)), _input(&Input::Get()) {
    _input->sampling.Add(this, &InputReplay::BeforeSample);
}

InputReplay::~InputReplay() {
    _input->sampling.Remove(this, &InputReplay::BeforeSample);
    // A replay cut short leaves no key or button held down.
    for (const Step& r : _releases)
        Play(r);
}

glm::vec2 InputReplay::EnginePixels(glm::vec2 topLeft) {
    // Scripts count rows from the top, as screenshots and windows do; the engine from the bottom.
    return {topLeft.x, static_cast<float>(Screen::height()) - topLeft.y};
}

bool InputReplay::Due(const Step& step) const {
    if (step.clock == Step::Clock::Frame) return _frame >= step.frame;
    // The real clock has not advanced for this frame yet: it reads when the previous frame ended.
    return Time::realtimeSinceStartup() - _startRealtime + 1e-6 >= step.seconds;
}

void InputReplay::BeforeSample() {
    if (!_begun) {
        _begun = true;
        _startRealtime = Time::realtimeSinceStartup();
    } else {
        ++_frame;
    }
    // The second halves of last frame's taps and key presses come first, as a device would send them.
    std::vector<Step> releases = std::move(_releases);
    _releases.clear();
    for (const Step& r : releases)
        Play(r);
    while (_next < _script.steps().size() && Due(_script.steps()[_next]))
        Play(_script.steps()[_next++]);
}

void InputReplay::Play(const Step& step) {
    const glm::vec2 at = EnginePixels(step.position);
    const bool touch = step.finger >= 0;
    switch (step.type) {
    case Step::Type::Down:
    case Step::Type::Tap:
        if (touch) {
            Input::QueueTouch(step.finger, TouchPhase::Began, at);
        } else {
            // A mouse press lands where the pointer is: move it there first, as the window does.
            Input::QueueMouseMove(at);
            Input::QueueMouseButton(step.button, true);
        }
        if (step.type == Step::Type::Tap) {
            Step up = step;
            up.type = Step::Type::Up;
            _releases.push_back(up);
        }
        break;
    case Step::Type::Move:
        touch ? Input::QueueTouch(step.finger, TouchPhase::Moved, at) : Input::QueueMouseMove(at);
        break;
    case Step::Type::Up:
        if (touch) {
            Input::QueueTouch(step.finger, TouchPhase::Ended, at);
        } else {
            Input::QueueMouseMove(at);
            Input::QueueMouseButton(step.button, false);
        }
        break;
    case Step::Type::KeyDown:
    case Step::Type::Key:
        Input::QueueKey(step.key, true);
        if (step.type == Step::Type::Key) {
            Step up = step;
            up.type = Step::Type::KeyUp;
            _releases.push_back(up);
        }
        break;
    case Step::Type::KeyUp:
        Input::QueueKey(step.key, false);
        break;
    }
}

} // namespace ostrel
