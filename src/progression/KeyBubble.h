#pragma once
#include "platform/core/Component.h"
#include "platform/tween/SequenceHandle.h"

namespace ostrel {

class ButtonBase;
class Image;

/// A bubble with a key in it that wobbles for ever: the key shakes, rocks and swells in a loop.
class KeyBubble : public Component {
public:
    Ref<Image> bubble;
    Ref<Image> key;
    Ref<ButtonBase> button;

    /// Editor fields "bubble", "key" and "button".
    void Fields(FieldVisitor& v) override;
    /// Builds the endless wobble of the key (the swell's size and times drawn once, here).
    void Start() override;
    /// Ends the wobble.
    void OnDestroy() override;
    /// Nothing (its button may be bound to it).
    void OnButtonClicked() {}

private:
    SequenceHandle _wobble;
};

} // namespace ostrel
