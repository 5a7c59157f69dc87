/*
 * Builds tweens that read a widget's value through its getter and write it back through its
 * setter. The functions follow one pattern: a null widget yields an empty handle, otherwise the
 * tween is given the widget as its target.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace ostrel {

// The setters capture raw pointers: a tween never calls them once its target is destroyed.

TweenHandle UiTweens::Fade(CanvasGroup* group, float to, float duration) {
    if (!group) return {};
    // SetTarget is what ties the tween to the captured pointer's lifetime; without it the setter
    // could run on a destroyed group.
    return Tween::To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
                     duration)
        .SetTarget(group);
}

TweenHandle UiTweens::Fade(Graphic* graphic, float to, float duration) {
    if (!graphic) return {};
    return Tween::To([graphic] { return graphic->alpha(); }, [graphic](float a) { graphic->SetAlpha(a); }, to,
                     duration)
        .SetTarget(graphic);
}

// The setter writes a whole colour, alpha included, so a Fade running on the same graphic competes
// with it for the alpha.
TweenHandle UiTweens::ToColor(Graphic* graphic, const Color& to, float duration) {
    if (!graphic) return {};
    return Tween::ToColor([graphic] { return graphic->color(); },
                          [graphic](Color c) { graphic->SetColor(c); }, to, duration)
        .SetTarget(graphic);
}

TweenHandle UiTweens::FillAmount(Image* image, float to, float duration) {
    if (!image) return {};
    return Tween::To([image] { return image->fillAmount(); }, [image](float f) { image->SetFillAmount(f); },
                     to, duration)
        .SetTarget(image);
}

TweenHandle UiTweens::Value(Slider* slider, float to, float duration) {
    if (!slider) return {};
    return Tween::To([slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, to,
                     duration)
        .SetTarget(slider);
}

} // namespace ostrel
