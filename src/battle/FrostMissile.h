#pragma once
#include "battle/ExplodingProjectile.h"

namespace ostrel {

/// The frost missile: flies level to the recorded point and explodes there, hurting and freezing
/// every enemy of its shooter within AoESize of the point (the shooter never).
class FrostMissile : public ExplodingProjectile {
public:
    FrostMissile() { AoESize = 2; } // a wider blast than the bomb unless content says otherwise
    /// Freeze duration of each enemy hit: the template's value, the one place it is set (the content
    /// check refuses a frost missile that leaves it out).
    float FreezeTime = 0;

    /// Editor fields "Damage", "Speed", "FreezeTime", "PSName" and "AoESize".
    void Fields(FieldVisitor& v) override;
    /// Launches the flight; at its end the missile explodes at TargetPos and goes.
    void Start() override;
    /// The explosion at `hitPos`: damage and a freeze for each enemy (also one it killed), effect, sound.
    void OnHit(const glm::vec3& hitPos);
};

} // namespace ostrel
