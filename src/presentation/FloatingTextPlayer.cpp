/*
 * Builds and stops the message animation on an object, label and handle that the caller keeps,
 * with no state of its own. Play resets what an earlier run left, then fills a new sequence that
 * ends by hiding the object.
 */
#include "presentation/FloatingTextPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace ostrel {

void FloatingTextPlayer::Play(GameObject* object, Text* label, SequenceHandle& sequence,
                              const std::string& message, glm::vec2 position) {
    if (!object) return;
    object->SetActive(true);
    Transform* t = object->transform();
    if (label) {
        label->SetText(message);
        // An earlier run's fade may have left the alpha at 0; the label's red, green and blue stay
        // as they are.
        Color c = label->color();
        c.a = 1;
        label->SetColor(c);
    }
    t->SetPosition(glm::vec3(position, 0));
    t->SetLocalScale(glm::vec3(0));

    sequence.Kill(false);
    sequence = Tween::Sequence();
    sequence.SetTarget(object);
    sequence.Insert(0, Tween::Scale(t, 1, 0.2f));
    // 100 units of its canvas: as far on every screen, for a canvas that scales with it.
    const Canvas* canvas = object->GetComponentInParent<Canvas>();
    sequence.Insert(0.2f, Tween::MoveY(t, 100 * (canvas ? canvas->scaleFactor() : 1.0f), 1.5f).SetRelative());
    // With a label the sequence lasts 2.9 s; without one it ends with the rise, at 1.7 s, and the
    // object hides then.
    if (label) sequence.Insert(2.4f, UiTweens::Fade(label, 0, 0.5f));
    Ref<GameObject> ref(object);
    sequence.OnComplete([ref] {
        if (GameObject* go = ref.Get()) go->SetActive(false);
    });
    // Drawn above everything else on its canvas.
    t->SetAsLastSibling();
}

void FloatingTextPlayer::Stop(GameObject* object, SequenceHandle& sequence) {
    sequence.Kill(false);
    if (object) object->SetActive(false);
}

} // namespace ostrel
