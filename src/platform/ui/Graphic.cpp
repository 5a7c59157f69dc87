/*
 * Supplies what drawn elements have in common: stored fields, combined alpha and a rectangular hit
 * test.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace ostrel {

void Graphic::Fields(FieldVisitor& v) {
    v("color", _color);
    v("raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

float Graphic::EffectiveAlpha() const {
    // Resolve starts at this object, so a group on the element itself counts too.
    return _color.a * CanvasGroup::Resolve(gameObject()).alpha;
}

bool Graphic::HitTest(const glm::vec2& localPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(localPoint);
}

} // namespace ostrel
