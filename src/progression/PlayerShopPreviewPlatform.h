#pragma once
#include <array>
#include <string>

#include "platform/core/Ref.h"
#include "shell/SceneSingleton.h"

namespace ostrel {

class GameObject;
class SkinPreview_ActiveInactive;

/// The platform a skin preview stands on, with the camera that films it for a shop or the
/// level-completed screen. Nothing in the game opens either, so the camera stays off.
class PlayerShopPreviewPlatform : public SceneSingleton<PlayerShopPreviewPlatform> {
public:
    /// The camera that films the preview.
    Ref<GameObject> cam;
    /// The preview on the platform.
    Ref<SkinPreview_ActiveInactive> skinPreviewActiveInactive;

    /// Editor fields "cam" and "skinPreviewActiveInactive".
    void Fields(FieldVisitor& v) override;

    /// Turns the preview camera off.
    void DisableCamera();
    /// Turns the preview camera on for a shop.
    void EnableForShop();
    /// Turns the preview camera on for the level-completed screen.
    void EnableForLevelCompleted();
    /// Does nothing: the dances are named but never played.
    void PlayRandomAnimation() {}

private:
    const std::array<std::string, 4> ANIMS{"Dance1", "Dance2", "Dance3", "Dance4"};
};

} // namespace ostrel
