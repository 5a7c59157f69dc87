#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ostrel {

class Camera;

/// Captures, once when created, the scene's main camera and the size of its view in world units;
/// every percent-of-screen conversion reads these. Until one is created they are 0, and conversions
/// to world units give 0.
class ScreenUtils : public Component {
public:
    static inline Ref<Camera> MainCamera;
    static inline float orthographicSize = 0;
    static inline float aspect = 0;
    static inline float ASPECT_RATIO = 0;

    void Awake() override;

    /// W = 2 x orthographicSize x aspect, the visible width in world units.
    static float ScreenWidth();
    /// H = 2 x orthographicSize, the visible height.
    static float ScreenHeight();

    float PercentToX(float p) const;
    float PercentToY(float p) const;
    glm::vec2 PercentToXY(float xPercent, float yPercent) const;
    float WidthToPercent(float width) const;
    float HeightToPercent(float height) const;

    /// Forgets the captured view (registered with StaticState, so an engine's end forgets it too).
    static void ResetStatics();
};

} // namespace ostrel
