#pragma once
#include "platform/core/Color.h"
#include "platform/tween/TweenHandle.h"

namespace ostrel {

class CanvasGroup;
class Graphic;
class Image;
class Slider;

/// Tweens of the UI widgets' values: group alpha, a graphic's (image's or text's) alpha and colour,
/// an image's fill amount and a slider's value. Each tween targets its widget, so Tween::Kill(widget)
/// finds it and a destroyed widget ends it quietly.
class UiTweens {
public:
    static TweenHandle Fade(CanvasGroup* group, float to, float duration);
    static TweenHandle Fade(Graphic* graphic, float to, float duration);
    static TweenHandle ToColor(Graphic* graphic, const Color& to, float duration);
    static TweenHandle FillAmount(Image* image, float to, float duration);
    /// The slider's own clamping applies on every step, so a target past its range ends at the bound.
    static TweenHandle Value(Slider* slider, float to, float duration);
};

} // namespace ostrel
