#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace ostrel {

/// The initial scene's start-up: applies the application settings, and 0.2 s later loads the main
/// scene.
class InitialScript : public Component {
public:
    /// Applies the application settings.
    void Awake() override;
    /// Starts the wait before the main scene.
    void Start() override;

    /// Screen sleep as the device's setting says, 60 frames a second, quality 0, vertical sync every
    /// frame, one finger, the log off outside developer mode, and room for 500 tweens and 300
    /// sequences.
    static void SetApplicationSettings();

private:
    Routine LoadMainScene();
    static constexpr const char* NEXT_SCENE_NAME = "Ostrel_MainScene";
};

} // namespace ostrel
