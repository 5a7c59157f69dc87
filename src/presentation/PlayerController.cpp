/*
 * Each frame turns the pointer's movement since the last frame into a sideways step, holds x
 * within the lane, and adds the forward step whether or not a drag is on.
 */
#include "presentation/PlayerController.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace ostrel {

void PlayerController::Fields(FieldVisitor& v) {
    v("ClampingWidth", ClampingWidth);
    v("forwardSpeed", forwardSpeed);
}

void PlayerController::Update() {
    // The first finger, or the mouse, is the steering touch.
    touchPos = glm::vec3(Input::mousePosition(), 0);
    if (Input::GetMouseButtonDown(0)) {
        // Starting from the present touch makes the first delta zero, so the runner does not jump
        // by the distance from an earlier touch.
        prevTouchPos = touchPos;
        isDragging = true;
    }
    glm::vec3 p = transform()->position();
    if (Input::GetMouseButtonUp(0)) {
        isDragging = false;
    } else if (isDragging) {
        delta = touchPos - prevTouchPos;
        deltaX = delta.x * Time::deltaTime() * sidewaysSpeed;
        p.x += deltaX;
        prevTouchPos = touchPos;
    }
    // The width must not be negative; 0 pins x to the centre.
    playerObjectX = std::clamp(p.x, -ClampingWidth, ClampingWidth);
    p.x = playerObjectX;
    p.z += forwardSpeed * Time::deltaTime();
    transform()->SetPosition(p);
}

} // namespace ostrel
