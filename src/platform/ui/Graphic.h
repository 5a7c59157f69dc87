#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace ostrel {

class RectTransform;

/// Base of the UI elements that are drawn (images, texts): a colour, and whether the element is a
/// target for pointers. Hit tests use the element's rect; a graphic needs a RectTransform.
class Graphic : public Component {
public:
    void Fields(FieldVisitor& v) override;

    const Color& color() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float alpha() const { return _color.a; }
    /// Sets only the colour's alpha.
    void SetAlpha(float alpha) { _color.a = alpha; }

    /// Whether pointers hit this element (and stop there); false lets them through.
    bool raycastTarget = true;

    /// The element's rect transform, or null when its object has a plain transform.
    RectTransform* rectTransform() const;
    /// The colour's alpha times the alpha of the canvas groups above the element.
    float EffectiveAlpha() const;
    /// Whether a point in the element's local rect space hits it (by default: inside its rect).
    virtual bool HitTest(const glm::vec2& localPoint) const;

private:
    Color _color = Color::White();
};

} // namespace ostrel
