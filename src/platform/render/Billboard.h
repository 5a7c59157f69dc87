#pragma once
#include "platform/camera/Camera.h"
#include "platform/core/Component.h"

namespace ostrel {

/// Turns its object to face the main camera every frame, after the cameras have taken their views, so
/// world-space labels and bars (health bars, coins) are always seen face on. The object takes the
/// camera's rotation: its forward is the camera's forward.
class Billboard : public Component {
public:
    /// Turns only about the world's up axis, keeping the object upright.
    bool keepUpright = false;

    void Fields(FieldVisitor& v) override { v("keepUpright", keepUpright); }
    /// Faces the main camera (nothing without one).
    void LateUpdate() override;
    /// Just after the cameras' own LateUpdate.
    int ExecutionOrder() const override { return Camera::EXECUTION_ORDER + 1; }
};

} // namespace ostrel
