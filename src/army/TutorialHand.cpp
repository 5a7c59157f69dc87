/*
 * Plays an endless tapping motion as one tween sequence held in seq. Initialize replaces any
 * earlier sequence, and OnDestroy kills the current one, since it repeats without end and moves
 * this object's transform.
 */
#include "army/TutorialHand.h"

#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace ostrel {

void TutorialHand::Fields(FieldVisitor& v) {
    v("ps", ps);
}

void TutorialHand::OnDestroy() {
    if (seq.IsActive()) seq.Kill(false);
}

void TutorialHand::Initialize(const glm::vec3& pos, const glm::vec3& toPos, bool emitPS) {
    if (seq.IsActive()) seq.Kill(false);
    seq = Tween::Sequence();
    if (ParticleSystem* burst = ps.Get()) {
        burst->Clear(true);
        burst->Stop(true);
    }
    Transform* hand = transform();
    hand->SetPosition(pos);
    seq.Insert(0, Tween::Move(hand, toPos, 0.7f).SetEase(Ease::InSine));
    seq.Insert(0.7f, Tween::Move(hand, pos, 0.6f).SetEase(Ease::OutSine));
    if (emitPS) {
        // The callback holds its own Ref and resolves it on each tap, so a destroyed particle
        // system is skipped.
        Ref<ParticleSystem> burst = ps;
        seq.InsertCallback(0.7f, [burst] {
            if (ParticleSystem* p = burst.Get()) p->Emit(1);
        });
    }
    seq.SetLoops(-1, LoopType::Restart).SetDelay(0.5f);
    // The moves end at 0.7 + 0.6 = 1.3 s, which leaves a 0.5 s pause.
    seq.InsertCallback(LOOP_SECONDS, [] {}); // each loop lasts 1.8 s: the tap, the way back, a pause
    seq.SetTarget(hand);
}

} // namespace ostrel
