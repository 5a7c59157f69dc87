#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ostrel {

class UnitController;

/// What an exploding projectile needs of its shooter, copied at the shot so that it stays readable
/// after the shooter has died: its side, its identity and its attack sounds.
struct ShooterRecord {
    bool playerSide = false;
    int instanceId = 0;
    std::vector<Ref<AudioClip>> attackSounds;

    /// The record of `shooter`; an empty record (enemy side, no sounds) for null.
    static ShooterRecord Of(const UnitController* shooter);
};

} // namespace ostrel
