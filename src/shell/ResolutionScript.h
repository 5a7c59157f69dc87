#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/device/Resolution.h"

namespace ostrel {

class Camera;
class GameObject;

/// The first scene's start-up: decides on developer mode (waiting for the developer's confirmation
/// when on), lowers the rendering resolution once on a display wider than 800 pixels, then loads the
/// initial scene. A change the backend has not made within 2 s is given up, for good on this device.
/// On a desktop window "the display" is the window's drawable size.
class ResolutionScript : public Component {
public:
    /// Preferences key (and name) of the developer mode forced from the settings dialog (1 forces it).
    static inline const char* const DeveloperModeForcedByUserKey = "DeveloperModeForcedByUserKey";
    /// Preferences key whose presence says that a resolution change once timed out on this device.
    static constexpr const char* RESOLUTION_TIMED_OUT_KEY = "ResolutionAlreadyTimedOut";
    /// Widest display drawn at its own resolution.
    static constexpr int MAX_NATIVE_WIDTH = 800;
    /// Seconds the backend has to apply a resolution.
    static constexpr float TIMEOUT_SECONDS = 2.0f;

    /// The developer tools' object.
    Ref<GameObject> developerObject;
    /// The button the developer presses to let start-up go on.
    Ref<GameObject> developerConfirmationButton;
    /// The first scene's camera.
    Ref<Camera> currentCamera;

    /// Editor fields of the same names.
    void Fields(FieldVisitor& v) override;
    /// Decides on developer mode.
    void Awake() override;
    /// Starts the start-up routine.
    void Start() override;

    /// Bound to the confirmation button: start-up goes on, and the button is hidden.
    void SetDeveloperConfirmed();
    /// True while start-up waits for the developer's confirmation.
    bool WaitingForConfirmation() const { return developerConfirmation; }

    /// The resolution asked for on a display of `width` x `height`: 0.7 of the width but at least
    /// 800, the height in proportion (truncating); the display itself when it is 800 wide or narrower.
    static Resolution TargetFor(int width, int height);
    /// The display's current resolution as start-up reads it: the window's drawable size on a
    /// desktop, the display mode on a phone.
    static Resolution DisplayResolution();

private:
    Routine StartUp();
    void SetResolution();
    Routine WaitForResolution();
    Routine TimeOut();
    void ResolutionChangeCompleted();

    bool developerConfirmation = false;
    int targetWidth = 0;
    int targetHeight = 0;
    bool completed = false;
    static constexpr const char* NEXT_SCENE_NAME = "Ostrel_SecondScene";
};

} // namespace ostrel
