#pragma once
#include "platform/core/Component.h"

namespace ostrel {

class GameObject;
class Image;

/// A panel animation for recording videos on a desktop: W makes the circle spin and spring in, the
/// button pop up after it, and the backdrop darken.
class VideoAnimationPanel : public Component {
public:
    Ref<GameObject> circle;
    Ref<GameObject> button;
    Ref<Image> bg;

    /// Editor fields "circle", "button" and "bg".
    void Fields(FieldVisitor& v) override;
    /// W starts the animation.
    void Update() override;
    /// Circle and button from nothing: the circle turns a full turn back and springs to size over
    /// 0.7 s, the button pops up after 0.8 s, the backdrop fades to 0.8 from 0.2 s on.
    void Animate();
};

} // namespace ostrel
