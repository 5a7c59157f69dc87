/*
 * Converts between percent of the view and world units, and applies the results to positions,
 * sprite scales and rectangle sizes. World conversions take the view's size from ScreenUtils at
 * each call, so a ScreenUtils must have woken before they give useful results; the rectangle ones
 * read Screen directly and do not depend on it. The setters are built on the converters: a percent
 * is turned into a scale or pixel size first, then written by the plain setter.
 */
#include "presentation/TransformUtils.h"

#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ScreenUtils.h"

namespace ostrel {

float TransformUtils::ScreenWidth() {
    return ScreenUtils::ScreenWidth();
}
float TransformUtils::ScreenHeight() {
    return ScreenUtils::ScreenHeight();
}

// Half the view is taken off because the world origin is the centre. In a view 10 units wide, 0
// gives -5, 50 gives 0 and 75 gives 2.5.
float TransformUtils::PercentToX(float p) {
    return ScreenWidth() * p / 100 - ScreenWidth() / 2;
}
float TransformUtils::PercentToY(float p) {
    return ScreenHeight() * p / 100 - ScreenHeight() / 2;
}
glm::vec2 TransformUtils::PercentToXY(float x, float y) {
    return {PercentToX(x), PercentToY(y)};
}

// The inverse of PercentToX. The view's width is the divisor, so it must already have been
// captured.
float TransformUtils::XToPercent(float x) {
    return XToPercent(x, ScreenWidth());
}
float TransformUtils::YToPercent(float y) {
    return YToPercent(y, ScreenHeight());
}
// Takes the width from the caller instead of the captured view, and s must not be 0. With s = 10,
// x = 2.5 gives (5 + 2.5) / 10 * 100 = 75.
float TransformUtils::XToPercent(float x, float s) {
    return (s / 2 + x) / s * 100;
}
float TransformUtils::YToPercent(float y, float s) {
    return (s / 2 + y) / s * 100;
}
float TransformUtils::XInPercent(const Component* c) {
    return XToPercent(c->transform()->position().x);
}
float TransformUtils::YInPercent(const Component* c) {
    return YToPercent(c->transform()->position().y);
}
// A length has no origin, so unlike XToPercent no half view is added: 5 units of a 10-unit view
// are 50 percent.
float TransformUtils::WidthToPercent(float width) {
    return width / ScreenWidth() * 100;
}
float TransformUtils::HeightToPercent(float height) {
    return height / ScreenHeight() * 100;
}

glm::vec2 TransformUtils::PercentToScale(float w, float h) {
    return {PercentToScaleX(w), PercentToScaleY(h)};
}
// A length rather than a position: 50 percent of a 10-unit view is 5, where PercentToX would give
// 0.
float TransformUtils::PercentToScaleX(float p) {
    return ScreenWidth() * p / 100;
}
float TransformUtils::PercentToScaleY(float p) {
    return ScreenHeight() * p / 100;
}

// The whole position is read and written back so that y and z keep their values.
void TransformUtils::SetPercentX(Component* c, float p) {
    glm::vec3 pos = c->transform()->position();
    pos.x = PercentToX(p);
    c->transform()->SetPosition(pos);
}

void TransformUtils::SetPercentY(Component* c, float p) {
    glm::vec3 pos = c->transform()->position();
    pos.y = PercentToY(p);
    c->transform()->SetPosition(pos);
}

void TransformUtils::SetPercentXY(Component* c, float x, float y) {
    glm::vec3 pos = c->transform()->position();
    pos.x = PercentToX(x);
    pos.y = PercentToY(y);
    c->transform()->SetPosition(pos);
}

// This is the scale factor, not the drawn width, which also depends on the sprite's own bounds.
float TransformUtils::GetWidth(const SpriteRenderer* r) {
    return r->transform()->localScale().x;
}
float TransformUtils::GetHeight(const SpriteRenderer* r) {
    return r->transform()->localScale().y;
}

void TransformUtils::SetWidth(SpriteRenderer* r, float width) {
    glm::vec3 s = r->transform()->localScale();
    s.x = width;
    r->transform()->SetLocalScale(s);
}

void TransformUtils::SetHeight(SpriteRenderer* r, float height) {
    glm::vec3 s = r->transform()->localScale();
    s.y = height;
    r->transform()->SetLocalScale(s);
}

// Sets both axes in one write and keeps the z scale.
void TransformUtils::SetSize(SpriteRenderer* r, float width, float height) {
    glm::vec3 s = r->transform()->localScale();
    r->transform()->SetLocalScale({width, height, s.z});
}

// Measured from the world bounds, so it reports the size as drawn, whereas GetWidth reports the
// scale.
float TransformUtils::WidthInPercent(const SpriteRenderer* r) {
    return r->worldBoundsSize().x / ScreenWidth() * 100;
}
float TransformUtils::HeightInPercent(const SpriteRenderer* r) {
    return r->worldBoundsSize().y / ScreenHeight() * 100;
}

// Divides the wanted width by the sprite's unscaled width, which must not be 0. For half of a
// 10-unit view, a sprite 2 units wide needs a scale of 2.5. A parent's scale is not taken into
// account.
float TransformUtils::PercentToWidth(const SpriteRenderer* r, float p) {
    return ScreenWidth() / r->localBoundsSize().x / 100 * p;
}

float TransformUtils::PercentToHeight(const SpriteRenderer* r, float p) {
    return ScreenHeight() / 100 * p / r->localBoundsSize().y;
}

glm::vec2 TransformUtils::GetPercentSize(const SpriteRenderer* r, float w, float h) {
    return {PercentToWidth(r, w), PercentToHeight(r, h)};
}

void TransformUtils::SetPercentWidth(SpriteRenderer* r, float p) {
    SetWidth(r, PercentToWidth(r, p));
}
void TransformUtils::SetPercentHeight(SpriteRenderer* r, float p) {
    SetHeight(r, PercentToHeight(r, p));
}
void TransformUtils::SetPercentSize(SpriteRenderer* r, float w, float h) {
    SetSize(r, PercentToWidth(r, w), PercentToHeight(r, h));
}

// The rectangle's type just selects this overload; the result depends on the screen alone. On a
// screen 1080 pixels wide, 25 percent is 270.
float TransformUtils::PercentToWidth(const RectTransform*, float p) {
    return static_cast<float>(Screen::width()) / 100 * p;
}

float TransformUtils::PercentToHeight(const RectTransform*, float p) {
    return static_cast<float>(Screen::height()) / 100 * p;
}

glm::vec2 TransformUtils::GetPercentSize(const RectTransform* rect, float w, float h) {
    return {PercentToWidth(rect, w), PercentToHeight(rect, h)};
}

void TransformUtils::SetSize(RectTransform* rect, float width, float height) {
    rect->SetSizeDelta({width, height});
}
// The size is set as a pair, so the present height is read back and passed along unchanged.
void TransformUtils::SetWidth(RectTransform* rect, float width) {
    rect->SetSizeDelta({width, rect->sizeDelta().y});
}
void TransformUtils::SetHeight(RectTransform* rect, float height) {
    rect->SetSizeDelta({rect->sizeDelta().x, height});
}
// Both percents are of the screen, not of the parent rectangle.
void TransformUtils::SetPercentSize(RectTransform* rect, float w, float h) {
    SetSize(rect, PercentToWidth(rect, w), PercentToHeight(rect, h));
}
void TransformUtils::SetPercentWidth(RectTransform* rect, float w) {
    SetWidth(rect, PercentToWidth(rect, w));
}
void TransformUtils::SetPercentHeight(RectTransform* rect, float h) {
    SetHeight(rect, PercentToHeight(rect, h));
}

} // namespace ostrel
