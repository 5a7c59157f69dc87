#pragma once
#include <vector>

#include "platform/core/EnumTable.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRect.h"

namespace ostrel {

/// How an image covers its rect: all of it, the part its fill amount says, or stretched in nine
/// slices that keep the sprite's border (rounded corners stay round on a panel of any size).
OSTREL_ENUM(ImageType, Simple, Filled, Sliced)
/// Which way a filled image grows.
OSTREL_ENUM(FillMethod, Horizontal, Vertical, Radial360)

/// A sprite drawn over its rect, tinted by its colour. A filled image shows only `fillAmount` of it
/// (health bars); hits still use the whole rect.
class Image final : public Graphic {
public:
    void Fields(FieldVisitor& v) override;

    /// The picture; an empty reference draws a plain rectangle of the colour.
    Ref<Sprite> sprite;
    /// Simple or filled; content spells the field "imageType", as "type" names the component class.
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// The edge the fill starts from: 0 = left / bottom / top for radial, 1 = the opposite edge.
    int fillOrigin = 0;

    /// The shown fraction of a filled image, in [0, 1].
    float fillAmount() const;
    /// Sets the fill amount, clamped to [0, 1]; NaN leaves it unchanged.
    void SetFillAmount(float amount);
    /// Sizes the rect to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

    /// Pixels of a sliced sprite's border per unit of the rect; 0.5 draws the border twice as large.
    float pixelsPerUnitMultiplier = 1;

    /// One piece of a sliced image: where it stands in the rect and which part of the texture it shows.
    struct Slice {
        UIRect rect;
        glm::vec4 uv; ///< u0, v0 (lower-left), u1, v1 (upper-right)
    };
    /// The pieces of `rect` showing a sprite of `spriteSize` pixels at `uv` with `border` (left,
    /// bottom, right, top, in pixels), each border drawn at `border / pixelsPerUnit` units and shrunk
    /// alike when the rect is too small for two of them; empty pieces are left out.
    static std::vector<Slice> Slices(const UIRect& rect, const glm::vec4& uv, const glm::vec2& spriteSize,
                                     const glm::vec4& border, float pixelsPerUnit);

private:
    float _fillAmount = 1;
};

} // namespace ostrel
