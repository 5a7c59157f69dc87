#pragma once
#include "platform/core/EnumTable.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace ostrel {

/// How an image covers its rect: all of it, or the part its fill amount says.
OSTREL_ENUM(ImageType, Simple, Filled)
/// Which way a filled image grows.
OSTREL_ENUM(FillMethod, Horizontal, Vertical, Radial360)

/// A sprite drawn over its rect, tinted by its colour. A filled image shows only `fillAmount` of it
/// (health bars); hits still use the whole rect.
class Image : public Graphic {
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

private:
    float _fillAmount = 1;
};

} // namespace ostrel
