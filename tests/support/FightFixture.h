/*
 * Turns the plain battlefield fixture into one where units can fight. FightOptions assembles
 * animators, clips, effects, projectiles and per-kind extras as JSON; LoadGame passes them to
 * GameContentFiles, which merges the extras into both the player's and the enemy's template of a
 * kind. FightTest loads that content and leaves the boards for tests to fill through Place and
 * PlaceSquad. The pieces are linked by name, so an event, effect or projectile must be spelled
 * alike wherever it appears.
 */
#pragma once
// Fighting units over the battle fixture: melee, guard, the four shooters and the healer, each with
// a trigger body on "Unit", an agent (there is no navmesh, so units stand where a test puts them), an
// animator whose one-second attack loop calls the kind's event at half time, two attack sounds and a
// health bar.
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "battle/UnitController.h"
#include "platform/core/Transform.h"
#include "shell/GamePool.h"
#include "support/GameFixture.h"

namespace ostrel::test {

inline nlohmann::json Controller(const std::string& event) {
    using nlohmann::json;
    // nlohmann::json turns a brace list of pairs that start with a string into an object, and
    // other lists into an array. The extra braces around the event are what make events a
    // one-element array.
    return {{"type", "AnimatorController"},
            {"defaultState", "Idle"},
            {"states",
             {{{"name", "Idle"}, {"length", 1}, {"loop", true}},
              {{"name", "Run"}, {"length", 1}, {"loop", true}},
              {{"name", "Attack"},
               {"length", 1},
               {"loop", true},
               {"events", {{{"time", 0.5}, {"handler", event}}}}},
              {{"name", "Death"}, {"length", 1}},
              {{"name", "Victory"}, {"length", 1}, {"loop", true}}}}};
}

/// An arc that rises a little above the launch height and lands at 1.
inline nlohmann::json Arc() {
    // Value 0 is the launch and 1 the landing, so the -0.5 at half time lies beyond the launch
    // height, away from the landing.
    return {{"keys",
             {{{"time", 0}, {"value", 0}}, {{"time", 0.5}, {"value", -0.5}}, {{"time", 1}, {"value", 1}}}}};
}

/// The fixture's content with fighting units of eight kinds.
inline GameContentOptions FightOptions() {
    using nlohmann::json;
    GameContentOptions o;
    auto& files = o.extraFiles;
    // Each controller file is stored under its event's own name, because the unit lambda below
    // builds the controller path from that name.
    for (const char* event : {"AnimOnHit", "AnimOnGuardHit", "AnimSpawnProjectile", "AnimSpawnBombProjectile",
                              "AnimFireProjectile", "AnimFrostProjectile"})
        files.emplace_back(std::string("assets/animators/") + event, Controller(event));
    files.emplace_back("assets/Sounds/Units/Strike", json{{"type", "AudioClip"}, {"length", 0.5}});
    files.emplace_back("assets/Sounds/Units/Shout", json{{"type", "AudioClip"}, {"length", 0.3}});
    for (const char* name : {"GuardSlash", "ArrowHit", "BombExplosion", "FrostExplosion", "HealBurst"})
        files.emplace_back(std::string("templates/GamePoolPrefabs/") + name,
                           json{{"name", name},
                                {"components",
                                 {{{"type", "GenericPoolable"}, {"poolCount", 2}, {"LifeTime", 1}},
                                  {{"type", "ParticleSystem"}, {"playOnAwake", false}}}}});
    // The trigger body shared by Arrow and FireBolt; Bomb and Frost get no collider and have an
    // AoESize instead.
    json bolt = {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.2}};
    files.emplace_back(
        "templates/projectiles/Arrow",
        json{{"name", "Arrow"},
             {"components",
              {{{"type", "Projectile"}, {"HitPS", "ArrowHit"}, {"YMovementCurve", Arc()}}, bolt}}});
    files.emplace_back(
        "templates/projectiles/FireBolt",
        json{{"name", "FireBolt"}, {"components", {{{"type", "FireProjectile"}, {"Duration", 7}}, bolt}}});
    files.emplace_back("templates/projectiles/Bomb", json{{"name", "Bomb"},
                                                          {"components",
                                                           {{{"type", "BombProjectile"},
                                                             {"PSName", "BombExplosion"},
                                                             {"AoESize", 1},
                                                             {"YMovementCurve", Arc()}}}}});
    files.emplace_back("templates/projectiles/Frost", json{{"name", "Frost"},
                                                           {"components",
                                                            {{{"type", "FrostMissile"},
                                                              {"FreezeTime", 9},
                                                              {"PSName", "FrostExplosion"},
                                                              {"AoESize", 1.5}}}}});

    // Stores one kind's extras. GameContentFiles appends the components after the controller,
    // UnitData and health stat, and merges unitData and controller by key, so the two AttackSounds
    // here replace the single default Hit sound.
    auto unit = [&](UnitType kind, const std::string& event, json behaviour) {
        GameContentOptions::UnitExtras extras;
        extras.unitData = {{"AttackSounds", {"assets/Sounds/Units/Strike", "assets/Sounds/Units/Shout"}}};
        extras.components = {behaviour,
                             {{"type", "CapsuleCollider"},
                              {"isTrigger", true},
                              {"center", {0, 0.8, 0}},
                              {"radius", 0.4},
                              {"height", 1.6}},
                             {{"type", "NavMeshAgent"}, {"speed", 3}, {"radius", 0.3}, {"height", 1.6}},
                             {{"type", "Animator"}, {"controller", "assets/animators/" + event}}};
        // #Speed, like #Damage and #SpawnPoint, points at a child object declared below, so
        // renaming a child means changing the fields that refer to it.
        extras.controller = {{"MovementSpeed", "#Speed"}};
        extras.children = {
            {{"name", "Damage"},
             {"components", {{{"type", "StatVariable"}, {"StatType", "Damage"}, {"Values", {10, 12}}}}}},
            {{"name", "Speed"},
             {"components", {{{"type", "StatVariable"}, {"StatType", "Speed"}, {"Values", {3.5}}}}}},
            {{"name", "SpawnPoint"}, {"position", {0, 1, 0}}},
            {{"name", "Bar"},
             {"position", {0, 2, 0}},
             {"components",
              {{{"type", "RectTransform"}, {"sizeDelta", {0.8, 0.1}}},
               {{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
               {{"type", "CanvasGroup"}},
               {{"type", "HealthBar"}, {"UnitController", "#"}, {"Foreground", "#Bar/Fill"}}}},
             {"children",
              {{{"name", "Fill"},
                {"components",
                 {{{"type", "RectTransform"}}, {{"type", "Image"}, {"imageType", "Filled"}}}}}}}}};
        o.unitExtras[kind] = extras;
    };
    auto melee = [](const std::string& effect) {
        return json{{"type", "BasicMeleeUnit"}, {"Damage", "#Damage"}, {"Range", 4}, {"HitPSName", effect}};
    };
    // The field is a parameter because each projectile type goes into its own field of
    // BasicArcherUnit: the Arrow into Projectile, the Bomb into BombProjectile.
    auto shooter = [](const char* field, const char* projectile) {
        return json{{"type", "BasicArcherUnit"},
                    {"Damage", "#Damage"},
                    {"Range", 36},
                    {"ProjectileSpawnPos", "#SpawnPoint"},
                    {field, std::string("templates/projectiles/") + projectile}};
    };
    // In each row the event must suit the behaviour and be one of the six listed above, since only
    // those have a controller file.
    unit(UnitType::Infantry, "AnimOnHit", melee(""));
    unit(UnitType::Gloom, "AnimOnHit", melee(""));
    unit(UnitType::Guard, "AnimOnGuardHit", melee("GuardSlash"));
    unit(UnitType::Archer, "AnimSpawnProjectile", shooter("Projectile", "Arrow"));
    unit(UnitType::Bomber, "AnimSpawnBombProjectile", shooter("BombProjectile", "Bomb"));
    unit(UnitType::FireMage, "AnimFireProjectile", shooter("FireProjectile", "FireBolt"));
    unit(UnitType::IceMage, "AnimFrostProjectile", shooter("FrostMissile", "Frost"));
    unit(UnitType::PriestMage, "AnimOnHit",
         json{{"type", "PriestMageUnit"}, {"HealAmount", "#Damage"}, {"Range", 4}, {"PSName", "HealBurst"}});
    return o;
}

/// A test with the fighting units loaded and the battlefield's own load switched off: units come
/// one by one from Place.
class FightTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadGame(FightOptions());
        ASSERT_TRUE(world.LoadScene("Battle"));
        // Must come before the first frame, in which the battlefield's first load would run.
        // StartScene does not fit here because it loads the scene and steps that frame in one go.
        battlefield().SetEnabled(false);
        world.StepFrames(1);
    }
    /// One unit of a level-0 squad of `kind` on the side's board, standing at `position`.
    UnitController* Place(UnitType kind, bool player, const glm::vec3& position) {
        // A null squad gives a null unit. Only the squad's first unit is moved and returned; any
        // others stay where they spawned.
        Squad* squad = board(player).SpawnSquad(kind, 0, nullptr, false);
        if (!squad) return nullptr;
        UnitController* unit = squad->Units().front();
        unit->transform()->SetPosition(position);
        return unit;
    }
    /// Copies of a pooled effect that are handed out now.
    static int InUse(const std::string& name) {
        // The name must be one the pool holds, since the result of CopiesOf is dereferenced. A
        // record that is not ready counts as handed out: with two copies and one playing, the
        // result is 1.
        int n = 0;
        for (const PoolObject& record : *GamePool::Instance()->CopiesOf(name))
            n += record.ready ? 0 : 1;
        return n;
    }
    /// Every unit of a squad of `kind` and `level` on the side's board, all standing at `position`.
    std::vector<UnitController*> PlaceSquad(UnitType kind, bool player, int level,
                                            const glm::vec3& position) {
        // An empty result means that no squad was spawned. Otherwise the list is a copy, so later
        // changes to the squad's own list do not alter it.
        Squad* squad = board(player).SpawnSquad(kind, level, nullptr, false);
        if (!squad) return {};
        std::vector<UnitController*> units = squad->Units();
        for (UnitController* unit : units)
            unit->transform()->SetPosition(position);
        return units;
    }
};

} // namespace ostrel::test
