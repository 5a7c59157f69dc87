#pragma once
#include <glm/vec3.hpp>

#include "platform/tween/SequenceHandle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/PoolableObject.h"

namespace ostrel {

/// The coin that rises from a killed enemy showing its kill money ("+10"): a pooled world-space
/// label that faces the camera, pops up, rises, fades and goes back to the game pool by itself 1.5 s
/// after it starts.
class CoinAnimation : public PoolableObject {
public:
    /// The group faded out at the end.
    Ref<ostrel::CanvasGroup> CanvasGroup;
    /// The label showing "+" and the amount.
    Ref<Text> CountText;

    /// Editor fields of the pool entry, "CanvasGroup" and "CountText".
    void Fields(FieldVisitor& v) override;
    void OnDestroy() override;
    /// Back in the pool early (a scene reset): the animation stops where it is.
    void OnDespawned() override;

    /// Starts the animation at `startPos` (world) showing "+count".
    void Initialize(const glm::vec3& startPos, int count);

private:
    void ReturnToPool();

    SequenceHandle _seq;
};

} // namespace ostrel
