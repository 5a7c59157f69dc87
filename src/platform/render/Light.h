#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace ostrel {

/// The sun of a scene: a directional light shining along its object's forward (+Z), in a colour times
/// an intensity. The renderer lights models with the first enabled light (in enabling order) plus the
/// ambient colour of RenderSettings; without a light it uses a soft default from above.
class Light : public Component {
public:
    Color color = Color::White(); ///< the light's colour
    float intensity = 1;          ///< multiplies the colour

    void Fields(FieldVisitor& v) override;
    /// Joins the render world.
    void OnEnable() override;
    /// Leaves the render world.
    void OnDisable() override;
};

} // namespace ostrel
