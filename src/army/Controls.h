#pragma once
#include <glm/vec2.hpp>

#include "platform/core/EnumTable.h"
#include "platform/core/Event.h"
#include "shell/SceneSingleton.h"

namespace ostrel {

class Collider;
class GameObject;

/// The four directions a swipe is sorted into; screen y grows upwards, so UP is towards the top.
OSTREL_ENUM(SwipeDirection, LEFT, UP, RIGHT, DOWN)

/// One swipe, from where the touch began to where it ended (screen pixels).
struct Swipe {
    glm::vec2 start{0, 0};
    glm::vec2 end{0, 0};
    SwipeDirection Direction = SwipeDirection::LEFT;
};

/// The pointer as three per-frame flags that dragging, the backpack picker and buttons read: a touch
/// began (TouchDown), ended (TouchUp) or is held (IsDragging). On desktop platforms the left mouse
/// button is the touch, on phones the first finger. Also a swipe detector, an input lock, and ray
/// casts that test what lies under the pointer. Runs before every ordinary component (EXECUTION_ORDER),
/// so each frame's readers see this frame's flags.
class Controls : public SceneSingleton<Controls> {
public:
    /// Update order: ahead of every component that reads the flags.
    static constexpr int EXECUTION_ORDER = -1000;

    /// While true the flags keep their values and no swipe is detected.
    bool InputLocked = false;
    /// True for the update in which a touch began.
    bool TouchDown = false;
    /// True for the update in which a touch ended.
    bool TouchUp = false;
    /// True from the update in which a touch began until the one in which it ended.
    bool IsDragging = false;
    /// True for the update in which the system cancelled the touch (a call, a gesture of the system):
    /// what is held must go back where it came from rather than be dropped.
    bool TouchCanceled = false;

    /// Registers the single instance and clears InputLocked.
    void Awake() override;
    /// Recomputes the flags, then looks for a swipe.
    void Update() override;
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    /// More than one touch on the screen.
    bool Multitouch() const;
    /// The pointer in screen pixels: the mouse on desktop, else the first touch ((0, 0) with none).
    glm::vec2 TouchPosition() const;
    /// Whether the current (or last) press landed on a user-interface element, which keeps it from
    /// reaching the world behind.
    bool PressTakenByUI() const;

    /// Subscribes a swipe listener.
    template <class O> void AddSwipeListener(O* owner, void (O::*method)(Swipe&)) {
        onSwipe.Add(owner, method);
    }
    /// Unsubscribes a swipe listener.
    template <class O> void RemoveSwipeListener(O* owner, void (O::*method)(Swipe&)) {
        onSwipe.Remove(owner, method);
    }
    /// Drops every swipe listener at once.
    void ClearOnSwipeListeners() { onSwipe.Clear(); }

    /// A 2D point query at the world point `touchPos`; the collider found, or null.
    Collider* Raycast(glm::vec2 touchPos);
    /// The object under the pointer while a touch is on (the log names it), or null.
    GameObject* Raycast3D() const;
    /// Whether the object under the pointer is `object`.
    bool Is3DObjectClicked(const GameObject* object) const;
    /// Whether any object is under the pointer.
    bool IsAny3DObjectClicked() const;
    /// Whether a 2D collider of `object` is under the first finger or any finger.
    bool IsObjectClicked(const GameObject* object);

    /// The swipe record, for tests and listeners.
    const Swipe& LastSwipe() const { return swipe; }

private:
    void UpdateDesktop();
    void UpdatePhone();
    void CheckSwipe();
    GameObject* ObjectUnderPointer() const;

    Event<Swipe&> onSwipe;
    Ref<Collider> hit;
    Ref<Collider> hit2;
    bool touching = false;
    glm::vec2 touchPos{0, 0};
    Swipe swipe;
    glm::vec2 tmp{0, 0};
    glm::vec2 firstPressPos{0, 0};
    glm::vec2 secondPressPos{0, 0};
};

} // namespace ostrel
