/*
 * Polls the W key once per Update and, when it goes down, hands a short entrance to the tween
 * library, which then moves the objects without further help from the panel. All three references
 * have to be set, or Animate does nothing.
 */
#include "shell/VideoAnimationPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace ostrel {

void VideoAnimationPanel::Fields(FieldVisitor& v) {
    v("circle", circle);
    v("button", button);
    v("bg", bg);
}

void VideoAnimationPanel::Update() {
    if (Input::GetKeyDown(KeyCode::W)) Animate();
}

void VideoAnimationPanel::Animate() {
    if (!circle || !button || !bg) return;
    Transform* c = circle->transform();
    Transform* b = button->transform();
    // Both scales drop to zero before a tween is made: the button's tween waits 0.8 s, and the
    // button would stand there full size until then.
    b->SetLocalScale(glm::vec3(0));
    c->SetLocalScale(glm::vec3(0));
    // The whole turn, not the shortest way to the same angle.
    Tween::LocalRotate(c, glm::vec3(0, 0, -360), 0.7f, RotateMode::Euler).SetRelative();
    Tween::Scale(c, 1, 0.7f).SetEase(Ease::OutElastic);
    Tween::Scale(b, 1, 0.2f).SetEase(Ease::OutBack).SetDelay(0.8f);
    UiTweens::Fade(bg.Get(), 0.8f, 0.7f).SetDelay(0.2f);
}

} // namespace ostrel
