/*
 * Fades a full-screen canvas group in and out. Show and Hide first stop tweens on the group, so a
 * call made in the middle of a fade replaces it and does not compete for the alpha. Raycasts are
 * blocked from the start of Show until Hide's fade has ended, which keeps taps from reaching what
 * lies beneath a half-visible cover.
 */
#include "shell/ScreenLoadTransition.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace ostrel {

void ScreenLoadTransition::Fields(FieldVisitor& v) {
    v("canvasGroup", canvasGroup);
}

void ScreenLoadTransition::ShowImmediately() {
    CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->gameObject()->SetActive(true);
    // A fade still running would overwrite the alpha set below.
    Tween::Kill(group);
    group->blocksRaycasts = true;
    group->SetAlpha(1);
    group->interactable = true;
}

void ScreenLoadTransition::Show() {
    CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->gameObject()->SetActive(true);
    group->transform()->SetAsLastSibling();
    Tween::Kill(group);
    group->blocksRaycasts = true;
    // The callback runs later, when the group may be gone, so it holds a Ref and checks it.
    Ref<CanvasGroup> ref = group;
    UiTweens::Fade(group, 1, 0.3f).OnComplete([ref] {
        if (CanvasGroup* g = ref.Get()) g->interactable = true;
    });
}

void ScreenLoadTransition::Hide() {
    CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Tween::Kill(group);
    group->interactable = false;
    Ref<CanvasGroup> ref = group;
    UiTweens::Fade(group, 0, 0.15f).OnComplete([ref] {
        if (CanvasGroup* g = ref.Get()) {
            g->blocksRaycasts = false;
            g->gameObject()->SetActive(false);
        }
    });
}

} // namespace ostrel
