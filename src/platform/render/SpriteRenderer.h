#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace ostrel {

/// A flat picture in the world: a named sprite of a given size in its own units (before the
/// object's scale), tinted by a colour, lying in its object's local XY plane and seen from both sides.
/// `sprite` names a Sprite asset, a built-in picture ("builtin/plus", see BuiltinSprites) or nothing
/// (a plain rectangle of the colour). The renderer draws sprites by sorting order, then far to near;
/// layout code reads their bounds.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    /// The sprite's own width and height, in its object's local units.
    glm::vec2 size{1, 1};
    Color color = Color::White();
    int sortingOrder = 0;

    void Fields(FieldVisitor& v) override {
        v("sprite", sprite);
        v.NonNegative("size", size);
        v("color", color);
        v("sortingOrder", sortingOrder);
    }

    /// Joins the render world.
    void OnEnable() override;
    /// Leaves the render world.
    void OnDisable() override;

    /// Width and height of the sprite's own bounds (unscaled).
    glm::vec2 localBoundsSize() const { return size; }
    /// Width and height of the drawn sprite in the world (its size times the object's world scale).
    glm::vec2 worldBoundsSize() const;
};

} // namespace ostrel
