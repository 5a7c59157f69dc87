/*
 * Makes the battle's classes known to the type registry and links the event names in attack
 * animations to the methods that strike, shoot or heal. The work is done in one function, which
 * keeps no state of its own.
 */
#include "battle/BattleTypes.h"

#include "battle/BasicArcherUnit.h"
#include "battle/BasicMeleeUnit.h"
#include "battle/BattleAudioSystem.h"
#include "battle/BattleRules.h"
#include "battle/BattleStatsView.h"
#include "battle/Battlefield.h"
#include "battle/BattlefieldView.h"
#include "battle/BombProjectile.h"
#include "battle/FireProjectile.h"
#include "battle/FrostMissile.h"
#include "battle/HealthBar.h"
#include "battle/HitCircularAoE.h"
#include "battle/HitStandard.h"
#include "battle/PriestMageUnit.h"
#include "battle/Projectile.h"
#include "battle/References.h"
#include "battle/StatVariable.h"
#include "battle/UnitController.h"
#include "battle/UnitData.h"
#include "battle/ViewSwitcher.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/TypeRegistry.h"

namespace ostrel {

// Content refers to these classes by name, so this has to run before templates or scenes that use
// them are loaded. A new battle component needs its own line here.
void RegisterBattleTypes() {
    TypeRegistry::RegisterComponent<References>();
    TypeRegistry::RegisterComponent<Battlefield>();
    TypeRegistry::RegisterComponent<BattlefieldView>();
    TypeRegistry::RegisterComponent<ViewSwitcher>();
    TypeRegistry::RegisterComponent<UnitController>();
    TypeRegistry::RegisterComponent<UnitData>();
    TypeRegistry::RegisterComponent<StatVariable>();
    TypeRegistry::RegisterComponent<BasicMeleeUnit>();
    TypeRegistry::RegisterComponent<BasicArcherUnit>();
    TypeRegistry::RegisterComponent<PriestMageUnit>();
    TypeRegistry::RegisterComponent<HitStandard>();
    TypeRegistry::RegisterComponent<HitCircularAoE>();
    TypeRegistry::RegisterComponent<Projectile>();
    TypeRegistry::RegisterComponent<FireProjectile>();
    TypeRegistry::RegisterComponent<BombProjectile>();
    TypeRegistry::RegisterComponent<FrostMissile>();
    TypeRegistry::RegisterComponent<HealthBar>();
    TypeRegistry::RegisterComponent<BattleStatsView>();
    TypeRegistry::RegisterComponent<BattleAudioSystem>();
    // The rules are an asset rather than a component on a game object, hence the different call.
    TypeRegistry::RegisterAsset<BattleRules>();

    // The attack animations call these at the moment of each strike, shot or heal.
    AnimationEvents::Register<BasicMeleeUnit>("AnimOnHit", &BasicMeleeUnit::AnimOnHit);
    AnimationEvents::Register<BasicMeleeUnit>("AnimOnGuardHit", &BasicMeleeUnit::AnimOnGuardHit);
    // The archer has one event per projectile, so the animation's event decides which of the four
    // is launched.
    AnimationEvents::Register<BasicArcherUnit>("AnimSpawnProjectile", &BasicArcherUnit::AnimSpawnProjectile);
    AnimationEvents::Register<BasicArcherUnit>("AnimSpawnBombProjectile",
                                               &BasicArcherUnit::AnimSpawnBombProjectile);
    AnimationEvents::Register<BasicArcherUnit>("AnimFireProjectile", &BasicArcherUnit::AnimFireProjectile);
    AnimationEvents::Register<BasicArcherUnit>("AnimFrostProjectile", &BasicArcherUnit::AnimFrostProjectile);
    // The event name is the same as the melee unit's. The class in the template argument tells the
    // two registrations apart, so each class answers the event with its own method.
    AnimationEvents::Register<PriestMageUnit>("AnimOnHit", &PriestMageUnit::AnimOnHit);
}

} // namespace ostrel
