#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/tween/SequenceHandle.h"

namespace ostrel {

class ParticleSystem;

/// The tutorial's pointing hand: it taps upwards onto a button, again and again, with a small burst
/// where it touches.
class TutorialHand : public Component {
public:
    /// The tap's burst.
    Ref<ParticleSystem> ps;

    /// Editor field "ps".
    void Fields(FieldVisitor& v) override;
    /// Ends the tapping with the hand.
    void OnDestroy() override;

    /// Starts the tapping loop: from `pos` up to `toPos` in 0.7 s (ease in), back in 0.6 s (ease out),
    /// a burst the moment it touches when `emitPS`, then a pause, 1.8 s a loop, the first after 0.5 s.
    /// A loop already running is dropped where it stands.
    void Initialize(const glm::vec3& pos, const glm::vec3& toPos, bool emitPS);

    /// The running loop (none at first).
    const SequenceHandle& sequence() const { return seq; }

    /// Seconds of one loop.
    static constexpr float LOOP_SECONDS = 1.8f;

private:
    SequenceHandle seq;
};

} // namespace ostrel
