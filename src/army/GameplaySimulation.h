#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// The self-playing balancing run. Its mere presence in the scene switches the game to self-play.
class GameplaySimulation : public Component {
public:
    /// True once a simulation component has been created; the battle start then sends no
    /// game-started event to the publisher.
    static inline bool SimulationEnabled = false;

    /// Sets SimulationEnabled.
    void Awake() override { SimulationEnabled = true; }
};

} // namespace ostrel
