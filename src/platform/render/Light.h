#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace ostrel {

/// The sun of a scene: a directional light shining along its object's forward (+Z), in a colour times
/// an intensity. The renderer shades each face of a model between the ambient colour of RenderSettings
/// (turned away) and the first enabled light's colour (facing it); without a light it uses a soft
/// default from above.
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
