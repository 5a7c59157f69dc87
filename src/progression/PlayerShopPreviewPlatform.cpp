/*
 * Switches the preview camera's object on or off. Both enabling calls have the same effect, and
 * with no camera set each of the three calls does nothing.
 */
#include "progression/PlayerShopPreviewPlatform.h"

#include "platform/core/GameObject.h"
#include "progression/SkinPreview_ActiveInactive.h"

namespace ostrel {

void PlayerShopPreviewPlatform::Fields(FieldVisitor& v) {
    v("cam", cam);
    v("skinPreviewActiveInactive", skinPreviewActiveInactive);
}

void PlayerShopPreviewPlatform::DisableCamera() {
    if (GameObject* camera = cam.Get()) camera->SetActive(false);
}

void PlayerShopPreviewPlatform::EnableForShop() {
    if (GameObject* camera = cam.Get()) camera->SetActive(true);
}

void PlayerShopPreviewPlatform::EnableForLevelCompleted() {
    if (GameObject* camera = cam.Get()) camera->SetActive(true);
}

} // namespace ostrel
