#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// The fifteen unit kinds. The numbers are saved with the boards and the backpack, so they never
/// change: the player's kinds are 0 to 6, the enemy's 7 to 14.
OSTREL_ENUM(UnitType, Infantry = 0, Archer = 1, Bomber = 2, Guard = 3, FireMage = 4, IceMage = 5,
            PriestMage = 6, EarthGolem = 7, DogBowwow = 8, SkeletonMage = 9, Ghost = 10, Gloom = 11,
            VampireBat = 12, Toadstool = 13, Phantom = 14)

} // namespace ostrel
