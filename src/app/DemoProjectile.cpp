/*
 * Loops a shot along a parabola while it is flying, and otherwise hides its model and rewinds it.
 */
#include "app/DemoProjectile.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace ostrel {

void DemoProjectile::Update() {
    MeshRenderer* model = GetComponentInChildren<MeshRenderer>(true);
    if (model && model->enabled() != flying) model->SetEnabled(flying);
    if (!flying) {
        _t = 0;
        return;
    }
    _t = std::fmod(_t + Time::deltaTime() / seconds, 1.0f);
    glm::vec3 p = from + (to - from) * _t;
    // 4t(1 - t) is 0 at both ends and 1 at t = 0.5; at t = 0.25 the shot has 0.75 of the full
    // height.
    p.y += arc * 4 * _t * (1 - _t);
    transform()->SetPosition(p);
}

} // namespace ostrel
