#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace ostrel {

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("imageType", type); // "type" names the component class in content
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", _fillAmount);
}

// Content may hold any number; reads clamp, so the stored value never escapes [0, 1].
float Image::fillAmount() const {
    return std::clamp(_fillAmount, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    // A tween towards an infinite end passes through NaN on its first step; keep the last good value.
    if (std::isnan(amount)) return;
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Sprite* s = sprite.Get();
    if (!rt || !s) return;
    glm::vec2 parentSize = rt->parentRect().size;
    rt->SetSizeDelta(s->size() - parentSize * (rt->anchorMax() - rt->anchorMin()));
}

} // namespace ostrel
