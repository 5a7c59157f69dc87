#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// A key lying in the world, with a trigger volume; touching it does nothing.
class KeyCollectible : public Component {
public:
    void OnTriggerEnter(Collider&) override {}
};

} // namespace ostrel
