/*
 * Runs one pooled coin label from pop-up to return: Initialize resets position, alpha and scale,
 * then builds a single sequence whose last callback calls ReturnToPool. The handle _seq is what
 * the methods share, so an early despawn, a destroy or a new Initialize can each stop the run
 * under way.
 */
#include "presentation/CoinAnimation.h"

#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTweens.h"
#include "shell/GamePool.h"
#include "shell/GameTexts.h"

namespace ostrel {

void CoinAnimation::Fields(FieldVisitor& v) {
    PoolableObject::Fields(v);
    v("CanvasGroup", CanvasGroup);
    v("CountText", CountText);
}

void CoinAnimation::OnDestroy() {
    _seq.Kill(false);
}

void CoinAnimation::OnDespawned() {
    _seq.Kill(false);
}

void CoinAnimation::Initialize(const glm::vec3& startPos, int count) {
    if (Text* label = CountText.Get())
        label->SetText(GameTexts::Get().KillMoneyPrefix + std::to_string(count));
    Transform* t = transform();
    t->SetPosition(startPos);
    _seq.Kill(false);
    _seq = Tween::Sequence();
    _seq.SetTarget(this);

    // Face the camera: its forward is ours, so the label is seen the right way round.
    if (const Camera* camera = Camera::main())
        t->LookAt(t->position() + camera->transform()->forward(), camera->transform()->up());
    ostrel::CanvasGroup* group = CanvasGroup.Get();
    if (group) group->SetAlpha(1);
    // Zero scale hides the coin through the random delay, until the 0.1 s scale tween brings it to
    // 1.
    t->SetLocalScale(glm::vec3(0));

    _seq.SetDelay(Random::Range(0.0f, 0.2f));
    // Relative, so the 1.25 units add to the height that startPos gave; OutBack overshoots a
    // little before settling there.
    _seq.Insert(0,
                Tween::LocalMoveY(t, 1.25f, Random::Range(0.35f, 0.4f)).SetRelative().SetEase(Ease::OutBack));
    _seq.Insert(0, Tween::Scale(t, 1, 0.1f));
    // Fully faded at 1.0 s of the sequence, half a second before the callback at 1.5 s.
    if (group) _seq.Insert(0.6f, UiTweens::Fade(group, 0, 0.4f));
    // The callback holds a Ref, not a bare pointer, so it does nothing once the coin is gone.
    Ref<CoinAnimation> self(this);
    _seq.InsertCallback(1.5f, [self] {
        if (CoinAnimation* coin = self.Get()) coin->ReturnToPool();
    });
}

void CoinAnimation::ReturnToPool() {
    // The sequence is ending by its own last step: nothing of it is left for OnDespawned to kill.
    _seq = SequenceHandle();
    if (GamePool* pool = GamePool::Instance())
        pool->Despawn(gameObject());
    else
        gameObject()->SetActive(false);
}

} // namespace ostrel
