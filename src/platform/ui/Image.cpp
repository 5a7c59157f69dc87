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
    v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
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

std::vector<Image::Slice> Image::Slices(const UIRect& rect, const glm::vec4& uv, const glm::vec2& spriteSize,
                                        const glm::vec4& border, float pixelsPerUnit) {
    std::vector<Slice> slices;
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || pixelsPerUnit <= 0) return slices;
    // Edges along each axis: position in the rect and in the texture.
    float xs[4], ys[4], us[4], vs[4];
    auto axis = [](float lo, float size, float uv0, float uv1, float pixels, float first, float last,
                   float perUnit, float* at, float* tex) {
        float a = first / perUnit, b = last / perUnit;
        if (a + b > size && a + b > 0) {
            const float shrink = size / (a + b);
            a *= shrink;
            b *= shrink;
        }
        at[0] = lo, at[1] = lo + a, at[2] = lo + size - b, at[3] = lo + size;
        const float perPixel = (uv1 - uv0) / pixels;
        tex[0] = uv0, tex[1] = uv0 + first * perPixel, tex[2] = uv1 - last * perPixel, tex[3] = uv1;
    };
    axis(rect.min.x, rect.width(), uv.x, uv.z, spriteSize.x, border.x, border.z, pixelsPerUnit, xs, us);
    axis(rect.min.y, rect.height(), uv.y, uv.w, spriteSize.y, border.y, border.w, pixelsPerUnit, ys, vs);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            slices.push_back({UIRect{{xs[col], ys[row]}, {xs[col + 1] - xs[col], ys[row + 1] - ys[row]}},
                              {us[col], vs[row], us[col + 1], vs[row + 1]}});
        }
    return slices;
}

} // namespace ostrel
