/*
 * Copies the side, identity and attack sounds out of a unit; missing unit data leaves the sounds
 * empty and the rest filled.
 */
#include "battle/ShooterRecord.h"

#include "battle/UnitController.h"

namespace ostrel {

ShooterRecord ShooterRecord::Of(const UnitController* shooter) {
    ShooterRecord record;
    if (!shooter) return record;
    record.playerSide = shooter->PlayerSide();
    record.instanceId = shooter->GetInstanceID();
    if (const ostrel::UnitData* data = shooter->UnitData.Get()) record.attackSounds = data->AttackSounds;
    return record;
}

} // namespace ostrel
