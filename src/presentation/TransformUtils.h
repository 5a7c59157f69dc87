#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ostrel {

class RectTransform;
class SpriteRenderer;

/// Layout in percent of the screen. Percent positions run across the main camera's view (captured
/// by ScreenUtils), whose centre is the world origin: 0 is the left or bottom edge, 50 the centre,
/// 100 the right or top edge. Sprite operations size by scale in world units; rectangle operations
/// size in screen pixels.
class TransformUtils {
public:
    static float ScreenWidth();
    static float ScreenHeight();

    static float PercentToX(float p);
    static float PercentToY(float p);
    static glm::vec2 PercentToXY(float xPercent, float yPercent);
    static float GetPercentX(const Component* component, float p) {
        (void)component;
        return PercentToX(p);
    }
    static float GetPercentY(const Component* component, float p) {
        (void)component;
        return PercentToY(p);
    }
    static glm::vec2 GetPercentXY(const Component* component, float x, float y) {
        (void)component;
        return PercentToXY(x, y);
    }

    static float XToPercent(float x);
    static float YToPercent(float y);
    static float XToPercent(float x, float sourceScreenWidth);
    static float YToPercent(float y, float sourceScreenHeight);
    static float XInPercent(const Component* component);
    static float YInPercent(const Component* component);
    static float WidthToPercent(float width);
    static float HeightToPercent(float height);

    static glm::vec2 PercentToScale(float percentWidth, float percentHeight);
    static float PercentToScaleX(float p);
    static float PercentToScaleY(float p);

    /// Moves the object's world x (or y, or both) to a percent position; the other axes stay.
    static void SetPercentX(Component* component, float p);
    static void SetPercentY(Component* component, float p);
    static void SetPercentXY(Component* component, float xPercent, float yPercent);

    // Sprites: sized by their object's local scale.
    static float GetWidth(const SpriteRenderer* renderer);
    static float GetHeight(const SpriteRenderer* renderer);
    static void SetWidth(SpriteRenderer* renderer, float width);
    static void SetHeight(SpriteRenderer* renderer, float height);
    static void SetSize(SpriteRenderer* renderer, float width, float height);
    static float WidthInPercent(const SpriteRenderer* renderer);
    static float HeightInPercent(const SpriteRenderer* renderer);
    /// The x scale at which the sprite spans p percent of the view's width.
    static float PercentToWidth(const SpriteRenderer* renderer, float p);
    static float PercentToHeight(const SpriteRenderer* renderer, float p);
    static glm::vec2 GetPercentSize(const SpriteRenderer* renderer, float percentWidth, float percentHeight);
    static void SetPercentWidth(SpriteRenderer* renderer, float p);
    static void SetPercentHeight(SpriteRenderer* renderer, float p);
    static void SetPercentSize(SpriteRenderer* renderer, float percentWidth, float percentHeight);

    // Rectangles: sized in screen pixels.
    static float PercentToWidth(const RectTransform* rect, float percentWidth);
    static float PercentToHeight(const RectTransform* rect, float percentHeight);
    static float GetPercentWidth(const RectTransform* rect, float p) { return PercentToWidth(rect, p); }
    static float GetPercentHeight(const RectTransform* rect, float p) { return PercentToHeight(rect, p); }
    static glm::vec2 GetPercentSize(const RectTransform* rect, float percentWidth, float percentHeight);
    static void SetSize(RectTransform* rect, float width, float height);
    static void SetWidth(RectTransform* rect, float width);
    static void SetHeight(RectTransform* rect, float height);
    static void SetPercentSize(RectTransform* rect, float percentWidth, float percentHeight);
    static void SetPercentWidth(RectTransform* rect, float percentWidth);
    static void SetPercentHeight(RectTransform* rect, float percentHeight);

    /// True when some element of `list` sits on the same object as `component` (by instance id).
    template <class T>
    static bool ContainsComponent(const std::vector<T*>& list, const Component* component) {
        if (!component) return false;
        int id = component->gameObject()->GetInstanceID();
        for (const T* item : list)
            if (item && item->gameObject()->GetInstanceID() == id) return true;
        return false;
    }
};

} // namespace ostrel
