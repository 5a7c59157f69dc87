/*
 * Shrinks a button's visual while it is held and sets it to scale 1 on release, whatever its scale
 * was before.
 */
#include "app/DemoButton.h"

namespace ostrel {

namespace {
constexpr float PRESSED_SCALE = 0.9f;
}

void DemoButton::OnPointerDown(const PointerEventData&) {
    Visual()->SetLocalScale(glm::vec3(PRESSED_SCALE));
}

void DemoButton::OnPointerUp(const PointerEventData&) {
    Visual()->SetLocalScale(glm::vec3(1));
}

void DemoButton::OnPointerClick(const PointerEventData&) {
    if (onClick) onClick();
}

} // namespace ostrel
