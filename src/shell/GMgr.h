#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/camera/Camera.h"
#include "shell/SceneSingleton.h"

namespace ostrel {

class FloatingTextAnimation;

/// The main scene's general manager: its camera, the floating message, and the developer's speed-up
/// key (T switches the time scale between 1 and 5).
///
/// A refused player action shows its message through it, at the centre of the screen:
///     GMgr::AnimateTxt("Not enough money!", GMgr::ScreenCentre());
/// It does nothing (and logs nothing) when the scene has no manager or no floating text, so callers
/// need no checks. A message shown while another floats replaces it at once.
class GMgr : public SceneSingleton<GMgr> {
public:
    /// The main scene's camera.
    Ref<Camera> MainCamera;
    /// The floating message that refusals show.
    Ref<FloatingTextAnimation> textAnimation;

    /// Editor fields "MainCamera", "textAnimation".
    void Fields(FieldVisitor& v) override;
    void Update() override;

    /// Shows `message` floating from `position` (pixels, origin bottom-left), if there is a floating
    /// text.
    void AnimateText(const std::string& message, glm::vec2 position);
    /// AnimateText at the centre of the screen, where refusals show (content binds buttons to it).
    void AnimateTextAtCentre(std::string message) { AnimateText(message, ScreenCentre()); }
    /// AnimateText on the Instance, if there is one.
    static void AnimateTxt(const std::string& message, glm::vec2 position);
    /// The centre of the screen in pixels, where refusal messages float from.
    static glm::vec2 ScreenCentre();
};

} // namespace ostrel
