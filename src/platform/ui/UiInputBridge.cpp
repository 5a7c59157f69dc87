/*
 * Translates the engine's sampled input events into pointer calls on the UI event system and lends
 * it the main camera for screen rays. Attach installs two callbacks; after that the frameSampled
 * one does the work, handling a frame's events in the order they came.
 */
#include "platform/ui/UiInputBridge.h"

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/UIEventSystem.h"

namespace ostrel {

void UiInputBridge::Attach(UIEventSystem& ui) {
    ui.SetScreenRay([](const glm::vec2& point, glm::vec3& origin, glm::vec3& direction) {
        // Looked up on each call, so a change of main camera takes effect without attaching again.
        Camera* camera = Camera::main();
        if (!camera) return false;
        Ray ray = camera->ScreenPointToRay(point);
        origin = ray.origin;
        direction = ray.direction;
        return true;
    });
    // The callback keeps a plain pointer, so the event system must outlive the subscription.
    UIEventSystem* target = &ui;
    Input::Get().frameSampled.Add([target, mouse = Input::mousePosition()]() mutable {
        for (const InputEvent& e : Input::eventsThisFrame()) {
            switch (e.kind) {
            case InputEvent::Kind::MouseMove:
                // Remembered between frames, because presses and releases are reported at the last
                // move's position: a move to (10, 20) followed by a press gives PointerDown at
                // (10, 20).
                mouse = e.position;
                target->PointerMove(mouse, MOUSE_POINTER);
                break;
            case InputEvent::Kind::MouseButton:
                if (e.button != 0) break;
                if (e.down)
                    target->PointerDown(mouse, MOUSE_POINTER);
                else
                    target->PointerUp(mouse, MOUSE_POINTER);
                break;
            case InputEvent::Kind::Touch:
                switch (e.phase) {
                case TouchPhase::Began:
                    target->PointerDown(e.position, e.fingerId);
                    break;
                case TouchPhase::Moved:
                    target->PointerMove(e.position, e.fingerId);
                    break;
                case TouchPhase::Ended:
                    target->PointerUp(e.position, e.fingerId);
                    break;
                case TouchPhase::Canceled:
                    target->PointerCancel(e.fingerId);
                    break;
                case TouchPhase::Stationary:
                    break;
                }
                break;
            case InputEvent::Kind::Key:
                break;
            }
        }
    });
}

} // namespace ostrel
