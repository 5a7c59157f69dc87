/*
 * Turns mouse or touch input into a few flags per frame and answers what lies under the pointer.
 * Update refreshes the flags for the current kind of platform and then runs CheckSwipe, which
 * depends on them being up to date. The picking methods read the same flags: one group casts a ray
 * into the 3D world through ObjectUnderPointer, while IsObjectClicked tests points against 2D
 * colliders. Without a main camera both find nothing.
 */
#include "army/Controls.h"

#include <glm/geometric.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UiInputBridge.h"
#include "presentation/ScreenUtils.h"

namespace ostrel {

namespace {
constexpr float RAY_LENGTH_3D = 100;

bool FirstTouchCanceled() {
    const std::vector<Touch>& touches = Input::touches();
    return !touches.empty() && touches.front().phase == TouchPhase::Canceled;
}
} // namespace

void Controls::Awake() {
    SceneSingleton<Controls>::Awake();
    InputLocked = false;
}

void Controls::Update() {
    // While input is locked the flags keep the values of the last unlocked frame, and no swipe is
    // reported.
    if (InputLocked) return;
    if (Application::isDesktopPlatform())
        UpdateDesktop();
    else if (Application::isMobilePlatform())
        UpdatePhone();
    CheckSwipe();
}

void Controls::UpdateDesktop() {
    // TouchDown and TouchUp hold for the single frame of the press or release, while IsDragging
    // stays set from one to the other.
    if (Input::GetMouseButtonDown(0)) {
        TouchDown = true;
        IsDragging = true;
    } else {
        TouchDown = false;
    }
    if (Input::GetMouseButtonUp(0)) {
        TouchUp = true;
        IsDragging = false;
    } else {
        TouchUp = false;
    }
    // A finger standing in for the mouse releases the button when the system cancels it too.
    TouchCanceled = TouchUp && FirstTouchCanceled();
}

void Controls::UpdatePhone() {
    // With no finger on the screen there is no phase to read, so the flags are cleared here; this
    // also ends a drag whose touch was cancelled.
    if (Input::touchCount() == 0) {
        TouchDown = TouchUp = IsDragging = TouchCanceled = false;
        return;
    }
    TouchPhase phase = Input::GetTouch(0).phase;
    if (phase == TouchPhase::Began) {
        TouchDown = true;
        IsDragging = true;
    } else {
        TouchDown = false;
    }
    if (phase == TouchPhase::Ended) {
        TouchUp = true;
        IsDragging = false;
    } else {
        TouchUp = false;
    }
    // A cancelled touch does not set TouchUp here, whereas on desktop TouchCanceled comes together
    // with TouchUp. Code that ends a drag has to look at both flags.
    TouchCanceled = phase == TouchPhase::Canceled;
}

bool Controls::Multitouch() const {
    return Input::touchCount() > 1;
}

glm::vec2 Controls::TouchPosition() const {
    if (Application::isDesktopPlatform()) return Input::mousePosition();
    // Zero here means no touch, yet it is also a valid screen position, so check the flags before
    // relying on it.
    if (Input::touchCount() == 0) return {0, 0};
    return Input::GetTouch(0).position;
}

bool Controls::PressTakenByUI() const {
    UIEventSystem& ui = UIEventSystem::Current();
    // The mouse pointer is asked first, then the first finger by its own id, as the UI tracks
    // presses per pointer.
    if (ui.PressTakenByUI(UiInputBridge::MOUSE_POINTER)) return true;
    return Input::touchCount() > 0 && ui.PressTakenByUI(Input::GetTouch(0).fingerId);
}

void Controls::CheckSwipe() {
    // Without listeners the press position is not recorded either, so a listener added in the
    // middle of a press gets a start point from an earlier one.
    if (onSwipe.Count() == 0) return;
    if (TouchDown) firstPressPos = TouchPosition();
    if (!TouchUp) return;
    secondPressPos = TouchPosition();
    glm::vec2 delta = secondPressPos - firstPressPos;
    // Normalising a zero vector would give NaN, so a press released where it began is not a swipe.
    if (glm::dot(delta, delta) < 1e-10f) return;
    swipe.start = firstPressPos;
    swipe.end = secondPressPos;
    tmp = glm::normalize(delta);
    // The direction has length 1, so a side component below 0.5 means within 30 degrees of the
    // axis. A move of (100, 20) becomes about (0.98, 0.20) and counts as RIGHT.
    if (tmp.y > 0 && tmp.x > -0.5f && tmp.x < 0.5f)
        swipe.Direction = SwipeDirection::UP;
    else if (tmp.y < 0 && tmp.x > -0.5f && tmp.x < 0.5f)
        swipe.Direction = SwipeDirection::DOWN;
    else if (tmp.x < 0 && tmp.y > -0.5f && tmp.y < 0.5f)
        swipe.Direction = SwipeDirection::LEFT;
    else if (tmp.x > 0 && tmp.y > -0.5f && tmp.y < 0.5f)
        swipe.Direction = SwipeDirection::RIGHT;
    onSwipe.Invoke(swipe);
}

Collider* Controls::Raycast(glm::vec2 point) {
    Collider* found = PhysicsWorld::Current().OverlapPoint2D(point);
    hit = found;
    return found;
}

GameObject* Controls::ObjectUnderPointer() const {
    // The frame of the release still counts, so a click can be resolved when the button comes up.
    if (!TouchDown && !IsDragging && !TouchUp) return nullptr;
    Camera* camera = ScreenUtils::MainCamera.Get();
    if (!camera) return nullptr;
    std::optional<RaycastHit> found =
        PhysicsWorld::Current().Raycast(camera->ScreenPointToRay(Input::mousePosition()), RAY_LENGTH_3D);
    if (!found || !found->collider) return nullptr;
    return found->gameObject();
}

GameObject* Controls::Raycast3D() const {
    GameObject* object = ObjectUnderPointer();
    if (object) Log::Info(object->GetName());
    return object;
}

bool Controls::Is3DObjectClicked(const GameObject* object) const {
    GameObject* found = ObjectUnderPointer();
    // The test of `found` comes first so that a null `object` does not match a ray that hit
    // nothing.
    return found && found == object;
}

bool Controls::IsAny3DObjectClicked() const {
    return ObjectUnderPointer() != nullptr;
}

bool Controls::IsObjectClicked(const GameObject* object) {
    // Unlike the 3D picking, the frame of the release does not count here.
    if (!TouchDown && !IsDragging) return false;
    Camera* camera = ScreenUtils::MainCamera.Get();
    if (!camera) return false;
    glm::vec2 position = TouchPosition();
    glm::vec3 world = camera->ScreenToWorldPoint({position.x, position.y, 0});
    if (Collider* found = Raycast({world.x, world.y})) {
        // `touching` describes the main pointer only; a hit by another finger below returns true
        // without setting it.
        touching = found->gameObject() == object;
        if (touching) return true;
    } else {
        touching = false;
    }
    // With several fingers down, one of the others may be on the object although the main pointer
    // is not.
    if (Input::touchCount() <= 1) return false;
    for (const Touch& touch : Input::touches()) {
        glm::vec3 point = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
        touchPos = {point.x, point.y};
        Collider* other = PhysicsWorld::Current().OverlapPoint2D(touchPos);
        hit2 = other;
        if (other && other->gameObject() == object) return true;
    }
    return false;
}

} // namespace ostrel
