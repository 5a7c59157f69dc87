#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ostrel {

class ButtonBaseEventTrigger;
class Image;

/// The press feedback of a button: `gobToScale` shrinks to 0.9 while the button is held and grows
/// back to 1 on release. Sits beside the button's ButtonBaseEventTrigger, whose filters it follows.
class ButtonBase : public Component {
public:
    /// Editor fields "scaleOnClick", "gobToScale" and "imageToGrey".
    void Fields(FieldVisitor& v) override;
    /// Takes the trigger on its own object and hooks the press feedback into it.
    void Awake() override;
    /// A held button grows back when the touch ends, even on a release that is no click.
    void Update() override;
    /// Kills the scaling tweens where they stand.
    void OnDestroy() override;

    /// Whether the press feedback runs.
    bool scaleOnClick = true;
    /// The object that shrinks and grows.
    Ref<GameObject> gobToScale;
    /// The pressed and released scales.
    static constexpr glm::vec3 minScale{0.9f, 0.9f, 0.9f};
    static constexpr glm::vec3 maxScale{1, 1, 1};
    /// Not used.
    Event<> onClick;

    /// True between an accepted press and its release.
    bool IsDown() const { return _isDown; }
    /// Writes the trigger's fields of the same names.
    void SetSoundDisabled(bool disabled);
    void SetButtonEnabled(bool enabled);

    /// An accepted press: shrinks.
    void PointerDown();
    /// A release: grows back.
    void PointerUp();
    /// The release of a press that left the button: back to full size at once, then the same tween.
    void PointerUpCancelled();
    /// White when `toggle`, grey otherwise (needs `imageToGrey`).
    void ToggleGrey(bool toggle);

private:
    void ScaleTo(float to);

    Ref<ButtonBaseEventTrigger> eventTrigger;
    Ref<Image> imageToGrey;
    bool _isDown = false;
};

} // namespace ostrel
