#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace ostrel {

class ButtonBaseEventTrigger;
class Image;

/// The dimming layer behind dialogs: a full-screen image that fades to `targetColor` when a dialog
/// wants it and back to clear, taking pointers only while dimmed; a click on it goes to the dialog.
class DialogBackground : public Component {
public:
    /// Editor fields "background", "buttonBaseEventTrigger" and "targetColor".
    void Fields(FieldVisitor& v) override;
    /// The image takes no pointers until it dims; its clicks make no sound.
    void Awake() override;

    /// Takes pointers, and tweens the image to `targetColor` over `time` seconds.
    void FadeIn(float time);
    /// Lets pointers through, and tweens the image to clear over `time` seconds.
    void FadeOut(float time);
    void FadeInImmediately() { FadeIn(0); }
    void FadeOutImmediately() { FadeOut(0); }
    /// Passes a click on the background to the dialog manager (bound to the image's button).
    void OnBackgroundClicked();

    /// The dimmed colour.
    Color targetColor{0, 0, 0, 0.6f};

private:
    void FadeTo(const Color& color, float time, bool takesPointers);

    Ref<Image> background;
    Ref<ButtonBaseEventTrigger> buttonBaseEventTrigger;
    Color defaultColor{0, 0, 0, 0};
};

} // namespace ostrel
