#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace ostrel {

/// The look of one background theme, applied when its copy enters the scene: the colour of the sun
/// (a Light in the theme's own tree), the ambient light, and the sky behind the field (the main
/// camera's clear colour). The theme's scenery and ground are its own objects.
class BG : public Component {
public:
    /// Editor fields "_lightColor", "_ambientColor" and "_skyColor".
    void Fields(FieldVisitor& v) override;
    /// Applies the theme's light, ambient and sky.
    void OnEnable() override;

    const Color& lightColor() const { return _lightColor; }
    const Color& ambientColor() const { return _ambientColor; }
    const Color& skyColor() const { return _skyColor; }

private:
    Color _lightColor = Color::White();
    Color _ambientColor{0.42f, 0.45f, 0.52f, 1};
    Color _skyColor{0.56f, 0.66f, 0.78f, 1};
};

} // namespace ostrel
