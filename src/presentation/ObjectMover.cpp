/*
 * Runs one move at a time: MoveTo records the start, target and timing, and Update waits out the
 * delay, then places the object each frame from the curves' values. A second MoveTo replaces the
 * move under way and drops its completion without calling it.
 */
#include "presentation/ObjectMover.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace ostrel {

void ObjectMover::Fields(FieldVisitor& v) {
    v("xCurve", xCurve);
    v("yCurve", yCurve);
    v("zCurve", zCurve);
}

void ObjectMover::MoveTo(const glm::vec3& position, float time, float delay, std::function<void()> complete) {
    moveDelay = delay;
    targetMovePosition = position;
    currentMoveTime = 0;
    // Kept above zero because Update divides by it.
    targetMoveTime = time <= 0 ? 0.000001f : time;
    startMovePosition = transform()->position();
    moving = true;
    onComplete = std::move(complete);
}

void ObjectMover::Update() {
    if (!moving) return;
    if (moveDelay > 0) {
        moveDelay -= Time::deltaTime();
        // The frame that uses up the delay does not move the object; motion begins on the next
        // one.
        return;
    }
    currentMoveTime = std::min(currentMoveTime + Time::deltaTime(), targetMoveTime);
    const float t = currentMoveTime / targetMoveTime;
    const glm::vec3 d = targetMovePosition - startMovePosition;
    transform()->SetPosition({startMovePosition.x + d.x * xCurve.Evaluate(t),
                              startMovePosition.y + d.y * yCurve.Evaluate(t),
                              startMovePosition.z + d.z * zCurve.Evaluate(t)});
    if (t > 0.99f) {
        // Cleared before the callback runs, or a MoveTo made inside it would be stopped at once.
        moving = false;
        // The callback may start the next move.
        if (auto complete = std::move(onComplete)) complete();
    }
}

} // namespace ostrel
