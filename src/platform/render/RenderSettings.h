#pragma once
#include "platform/core/Color.h"
#include "platform/core/Engine.h"

namespace ostrel {

/// Scene-wide looks the renderer reads every frame: the ambient colour added to every lit model and
/// the height of the ground that shadows fall on. One per engine (a new engine starts from the
/// defaults); the static calls reach the current engine's.
class RenderSettings : public EngineService {
public:
    /// Made by the engine on first use, with the defaults.
    explicit RenderSettings(Engine&) {}

    /// Light that reaches every face whatever its direction.
    static Color ambientLight();
    /// Sets the ambient colour (themes do, as levels change).
    static void SetAmbientLight(const Color& color);
    /// World height of the ground plane that blob shadows are drawn on.
    static float shadowPlaneHeight();
    /// Sets the shadows' ground height.
    static void SetShadowPlaneHeight(float height);

    /// The current engine's settings.
    static RenderSettings& Get();

private:
    Color _ambient{0.42f, 0.45f, 0.52f, 1};
    float _shadowHeight = 0;
};

} // namespace ostrel
