/*
 * Raw events collect in a queue, and once a frame Sample turns them into the state that the static
 * readers return. Sample lets listeners add events, clears the old edges, applies the queue in
 * order and then announces the result. Touch events take a longer path through ApplyTouch, where
 * TouchTracker decides whether each one counts now, waits for the next frame or is dropped.
 * Touches of the primary finger may also drive the mouse state through ActAsMouse.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/Application.h"

namespace ostrel {

Input::Input(Engine& engine) : _engine(engine) {
    // The handler captures this, so the destructor has to remove it by its id before the object
    // goes.
    _phaseId = engine.AddPhaseHandler(FramePhase::Input, [this] { Sample(); });
}

Input::~Input() {
    _engine.RemovePhaseHandler(_phaseId);
}

Input& Input::Get() {
    return Engine::Current().GetService<Input>();
}

// --- This frame's state -----------------------------------------------------------------------------

bool Input::CheckButton(int button) {
    // ButtonStates is sized for key codes, not for MOUSE_BUTTONS, so the mouse range has to be
    // checked here.
    if (button >= 0 && button < MOUSE_BUTTONS) return true;
    Log::Error("Input: there is no mouse button " + std::to_string(button));
    return false;
}

bool Input::GetMouseButtonDown(int button) {
    return CheckButton(button) && Get()._mouse.Down(button);
}
bool Input::GetMouseButtonUp(int button) {
    return CheckButton(button) && Get()._mouse.Up(button);
}
bool Input::GetMouseButton(int button) {
    return CheckButton(button) && Get()._mouse.Held(button);
}
glm::vec2 Input::mousePosition() {
    return Get()._mousePosition;
}

int Input::touchCount() {
    return static_cast<int>(Get()._touches.touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& all = touches();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Log::Error("Input: no touch " + std::to_string(index) + " of " + std::to_string(all.size()));
        return Touch{};
    }
    return all[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return Get()._touches.touches();
}

bool Input::GetKeyDown(KeyCode key) {
    return Get()._keys.Down(static_cast<int>(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return Get()._keys.Up(static_cast<int>(key));
}
bool Input::GetKey(KeyCode key) {
    return Get()._keys.Held(static_cast<int>(key));
}

bool Input::simulateMouseWithTouches() {
    return Get()._simulateMouse;
}
void Input::SetSimulateMouseWithTouches(bool simulate) {
    Get()._simulateMouse = simulate;
}

const std::vector<InputEvent>& Input::eventsThisFrame() {
    return Get()._frameEvents;
}

// --- Feeding ----------------------------------------------------------------------------------------

void Input::Queue(const InputEvent& event) {
    Get()._queue.push_back(event);
}
void Input::QueueMouseButton(int button, bool down) {
    Queue(InputEvent::MouseButton(button, down));
}
void Input::QueueMouseMove(glm::vec2 position) {
    Queue(InputEvent::MouseMove(position));
}
void Input::QueueKey(KeyCode key, bool down) {
    Queue(InputEvent::KeyChange(key, down));
}
void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    Queue(InputEvent::TouchChange(fingerId, phase, position));
}

// --- The input phase --------------------------------------------------------------------------------

void Input::Sample() {
    // Raised before the queue is taken, so what listeners queue is applied in this same frame. The
    // edges are not cleared yet, so listeners still read the previous frame's state.
    sampling.Invoke();
    _mouse.BeginFrame();
    _keys.BeginFrame();
    _touches.BeginFrame();
    _frameEvents.clear();

    // Working on a moved-out queue leaves _queue free for the next frame; the clear puts the
    // moved-from vector into a known empty state.
    std::vector<InputEvent> queue = std::move(_queue);
    _queue.clear();
    std::vector<InputEvent> waiting;
    std::vector<int> waitingFingers;
    const bool multiTouch = Application::multiTouchEnabled();
    for (const InputEvent& e : queue) {
        switch (e.kind) {
        case InputEvent::Kind::MouseButton:
            // This continues the event loop, so a bad button also stays out of _frameEvents.
            if (!CheckButton(e.button)) continue;
            e.down ? _mouse.Press(e.button) : _mouse.Release(e.button);
            break;
        case InputEvent::Kind::MouseMove:
            _mousePosition = e.position;
            break;
        case InputEvent::Kind::Key:
            e.down ? _keys.Press(static_cast<int>(e.key)) : _keys.Release(static_cast<int>(e.key));
            break;
        case InputEvent::Kind::Touch:
            // ApplyTouch records the event itself, and only if it was applied, hence the continue
            // that skips the common push below.
            ApplyTouch(e, multiTouch, waitingFingers, waiting);
            continue;
        }
        _frameEvents.push_back(e);
    }
    // Events held back for a finger go first next frame, ahead of anything queued since.
    _queue.insert(_queue.begin(), waiting.begin(), waiting.end());
    frameSampled.Invoke();
}

void Input::ApplyTouch(const InputEvent& e, bool multiTouch, std::vector<int>& waitingFingers,
                       std::vector<InputEvent>& waiting) {
    // Once one event of a finger waits, the finger's later events wait behind it.
    if (std::find(waitingFingers.begin(), waitingFingers.end(), e.fingerId) != waitingFingers.end()) {
        // Keeps one finger's events in order: if its Ended was put off, a Began queued after it
        // waits too, while other fingers carry on.
        waiting.push_back(e);
        return;
    }
    // Read before and after Apply, so the mouse follows both the event that makes a finger primary
    // and the one that ends its turn.
    const int primaryBefore = _touches.primaryFingerId();
    switch (_touches.Apply(e, multiTouch)) {
    case TouchTracker::Outcome::Applied:
        _frameEvents.push_back(e);
        if (_simulateMouse && (e.fingerId == primaryBefore || e.fingerId == _touches.primaryFingerId()))
            ActAsMouse(e);
        break;
    case TouchTracker::Outcome::Deferred:
        waiting.push_back(e);
        waitingFingers.push_back(e.fingerId);
        break;
    case TouchTracker::Outcome::Ignored:
        // Leaves no trace: neither recorded nor logged.
        break;
    case TouchTracker::Outcome::Rejected:
        Log::Error("Input: touch " + std::string(DescribeEnum(e.phase).NameOf(static_cast<int>(e.phase))) +
                   " of finger " + std::to_string(e.fingerId) +
                   " does not follow its finger's story; dropped");
        break;
    }
}

void Input::ActAsMouse(const InputEvent& e) {
    if (e.phase == TouchPhase::Stationary) return;
    _mousePosition = e.position;
    if (e.phase == TouchPhase::Began) _mouse.Press(0);
    // Release does nothing if button 0 is not held, so a finger that landed while the simulation
    // was off gives no up edge when it lifts.
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) _mouse.Release(0);
}

} // namespace ostrel
