#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/tween/SequenceHandle.h"

namespace ostrel {

class Transform;

/// A burst of coin images that spread around this object and fly to a counter.
class UICoinsAnimation : public Component {
public:
    /// The coin images, used in order.
    std::vector<Ref<GameObject>> coins;

    /// Editor field "coins".
    void Fields(FieldVisitor& v) override { v("coins", coins); }
    void OnDestroy() override;

    /// Bursts up to `amount` coins within `radius` of this object and flies them to where `target`
    /// stands now; nothing for an amount of 0 or less.
    void Animate(Transform* target, int amount, float radius);

private:
    SequenceHandle _sequence;
};

} // namespace ostrel
