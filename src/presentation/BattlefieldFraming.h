#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace ostrel {

class Camera;
class VirtualCamera;
class RectTransform;

/// Beside the main camera: frames the battlefield for the screen's shape. The views are made for a
/// portrait screen of `ReferenceAspect`. On every screen the lens comes as close as it can (up to
/// `MaxZoomIn` times closer than the view made there, which on a wider screen is the one that spans the
/// same width) while the box around the `FramedPoints` (the boards' corners, as high as a health bar) stays
/// within the screen's margins and off every shown element of `KeepClearOf` in the columns it spans,
/// shifting the image up or down as little as that needs; not in the `UnframedViews`. Only the lens
/// changes (Camera::lensScale and lensShift): the camera's pose, and so every position in the world, stays.
class BattlefieldFraming final : public Component {
public:
    void Fields(FieldVisitor& v) override;
    /// After the camera has taken its view for the frame.
    void LateUpdate() override;
    int ExecutionOrder() const override;

    /// A lens for the camera: its Camera::lensScale and the vertical part of its Camera::lensShift.
    struct Lens {
        float scale = 1;
        float shiftY = 0;
    };
    /// The lens the current view, screen and interface ask for.
    Lens LensNow() const;

    float ReferenceAspect = 540.0f / 960.0f;
    /// Share of the screen's width left free at each side.
    float SideMargin = 0.02f;
    /// Share of the screen's height left free between the framed box and the interface.
    float EdgeMargin = 0.01f;
    /// How much closer than the view made for the reference screen the framing may come.
    float MaxZoomIn = 1;
    std::vector<glm::vec3> FramedPoints;
    std::vector<Ref<RectTransform>> KeepClearOf;
    /// Views that frame something else (the backpack's close look at the player's board): while one of
    /// them is live the lens only keeps the reference screen's width.
    std::vector<Ref<VirtualCamera>> UnframedViews;

private:
    /// How fast the lens follows while the camera blends between views (per second).
    static constexpr float BLEND_RATE = 8;

    Camera* camera() const;
    bool Framing() const;

    Lens _lens;
    bool _started = false;
};

} // namespace ostrel
