#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/input/ButtonStates.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchTracker.h"

namespace ostrel {

/// The mouse, the keyboard and the touch screen as the game reads them. Devices, tests and the
/// play-through queue raw events at any time; the input phase at the start of the next frame applies
/// them in arrival order and fixes this frame's state, which stays the same until the next frame.
/// One per engine; the static calls reach the current engine's.
class Input : public EngineService {
public:
    /// Mouse buttons 0 (left), 1 (right) and 2 (middle).
    static constexpr int MOUSE_BUTTONS = 3;

    /// Made by the engine on first use; hooks the input phase.
    explicit Input(Engine& engine);
    ~Input() override;

    // --- This frame's state -------------------------------------------------------------------------
    /// The mouse button went down during this frame (also when it went up again in the same frame).
    static bool GetMouseButtonDown(int button);
    /// The mouse button went up during this frame (also when it went down in the same frame).
    static bool GetMouseButtonUp(int button);
    /// The mouse button is held after this frame's events.
    static bool GetMouseButton(int button);
    /// The pointer in pixels, origin bottom-left, y up; it follows the first finger while touches
    /// stand in for the mouse.
    static glm::vec2 mousePosition();
    /// Number of this frame's touches (those that ended or were canceled in this frame included).
    static int touchCount();
    /// This frame's touch at `index`, in landing order; an out-of-range index logs and gives a
    /// default touch.
    static Touch GetTouch(int index);
    /// This frame's touches, in landing order.
    static const std::vector<Touch>& touches();
    /// The key went down during this frame (also when it went up again in the same frame).
    static bool GetKeyDown(KeyCode key);
    /// The key went up during this frame (also when it went down in the same frame).
    static bool GetKeyUp(KeyCode key);
    /// The key is held after this frame's events.
    static bool GetKey(KeyCode key);

    /// Whether the first finger also acts as mouse button 0 and moves the pointer (on at first).
    static bool simulateMouseWithTouches();
    /// Turns the first finger's stand-in for the mouse on or off.
    static void SetSimulateMouseWithTouches(bool simulate);

    // --- Feeding ------------------------------------------------------------------------------------
    /// Queues a raw event for the next input phase. Touch events need Began before Moved, Ended or
    /// Canceled of the same finger; out-of-order ones are dropped with one error line.
    static void Queue(const InputEvent& event);
    /// Queues a mouse button press (`down`) or release.
    static void QueueMouseButton(int button, bool down);
    /// Queues a pointer move to `position` (pixels, origin bottom-left).
    static void QueueMouseMove(glm::vec2 position);
    /// Queues a key press (`down`) or release.
    static void QueueKey(KeyCode key, bool down);
    /// Queues a finger event: Began, Moved, Ended or Canceled (Stationary changes nothing).
    static void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);

    // --- Listeners ----------------------------------------------------------------------------------
    /// Raised at the start of every input phase, before the queue is applied: scripted input queues
    /// the events due in this frame here, behind whatever the devices queued since the last frame.
    Event<> sampling;
    /// Raised at the end of every input phase, after this frame's state is fixed and before any
    /// component runs: the UI dispatches its pointer events from here, ahead of the world.
    Event<> frameSampled;
    /// The raw events applied in this frame's input phase, in arrival order (touches are not repeated
    /// as the mouse events they stand in for).
    static const std::vector<InputEvent>& eventsThisFrame();

    /// The current engine's input.
    static Input& Get();

private:
    void Sample();
    void ApplyTouch(const InputEvent& event, bool multiTouch, std::vector<int>& waitingFingers,
                    std::vector<InputEvent>& waiting);
    void ActAsMouse(const InputEvent& touchEvent);
    static bool CheckButton(int button);

    Engine& _engine;
    int _phaseId = 0;
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _frameEvents;
    ButtonStates _mouse;
    ButtonStates _keys;
    TouchTracker _touches;
    glm::vec2 _mousePosition{0, 0};
    bool _simulateMouse = true;
};

} // namespace ostrel
