#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"

namespace ostrel {

/// Moves its object to a world position over a time, each axis eased by its own curve.
class ObjectMover : public Component {
public:
    AnimationCurve xCurve, yCurve, zCurve;

    /// Editor fields "xCurve", "yCurve", "zCurve".
    void Fields(FieldVisitor& v) override;
    void Update() override;

    /// Starts a move from where the object stands now to `position` over `time` seconds (at once
    /// for 0 or less) after `delay` seconds; `onComplete` is called when it arrives.
    void MoveTo(const glm::vec3& position, float time, float delay, std::function<void()> onComplete);
    bool IsMoving() const { return moving; }
    /// Stops where the object is, without calling the completion.
    void StopMoving() { moving = false; }

private:
    glm::vec3 startMovePosition{0, 0, 0};
    glm::vec3 targetMovePosition{0, 0, 0};
    float currentMoveTime = 0;
    float targetMoveTime = 1;
    bool moving = false;
    float moveDelay = 0;
    std::function<void()> onComplete;
};

} // namespace ostrel
