#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorState.h"
#include "platform/core/Asset.h"

namespace ostrel {

/// The state machine a unit's animator plays, as content: its named states and the one it starts in.
/// Content form: {"type": "AnimatorController", "defaultState": "Idle", "states": [{"name": "Attack",
/// "length": 1.2, "loop": true, "events": [{"time": 0.4, "handler": "AnimOnHit"}]}, ...]}.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorState> states; ///< the first state of a name wins if names repeat
    std::string defaultState;          ///< the state an animator starts in; empty means the first state

    void Fields(FieldVisitor& v) override;

    /// The index of the state called `name`, or -1.
    int IndexOf(std::string_view name) const;
    /// The index of the starting state, or -1 when there are no states or `defaultState` names none.
    int DefaultIndex() const;
};

} // namespace ostrel
