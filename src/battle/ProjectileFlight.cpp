#include "battle/ProjectileFlight.h"

#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace ostrel {

void ProjectileFlight::Launch(const AnimationCurve* heightCurve, std::function<void()> arrived) {
    Transform* t = transform();
    // The arc ends at height 0 below the target point, not at the point's own height.
    if (heightCurve) Tween::MoveY(t, 0, Speed).SetEase(*heightCurve);
    Tween::MoveX(t, _targetPos.x, Speed).SetEase(Ease::Linear);
    Tween::MoveZ(t, _targetPos.z, Speed).SetEase(Ease::Linear).OnComplete(std::move(arrived));
}

void ProjectileFlight::Update() {
    glm::vec3 away = transform()->position() - _targetPos;
    if (away == glm::vec3(0)) return;
    // The forward axis points away from the target: a model flies tip first with its tip at the back.
    transform()->SetRotation(LookRotation(away, glm::vec3(0, 1, 0)));
}

void ProjectileFlight::OnDestroy() {
    Tween::Kill(transform());
}

} // namespace ostrel
