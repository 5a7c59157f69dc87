#pragma once
// A small battlefield built from JSON for the game's tests: fifteen unit kinds with one squad
// template each, a player board and an enemy board, and the scene managers, over a save store in
// the test's own data folder. Shared by the battle, army and progression tests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "army/ArmyTypes.h"
#include "army/Board.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "battle/UnitType.h"
#include "persistence/PlayerPrefs.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"
#include "platform/device/PublisherSdk.h"
#include "platform/fx/FxTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/ui/UiTypes.h"
#include "presentation/PresentationTypes.h"
#include "progression/CardsMgr.h"
#include "progression/EnemyGenerator.h"
#include "progression/ProgressionTypes.h"
#include "shell/DialogTypes.h"
#include "shell/ShellTypes.h"
#include "support/BoardText.h"
#include "support/BoundStore.h"
#include "support/TestWorld.h"

namespace ostrel::test {

/// What the fixture's content holds; every field has the value most tests want.
struct GameContentOptions {
    /// Power of each kind's unit templates (1 unless given).
    std::map<UnitType, int> powers;
    /// Slots on the player's board and on the enemy's (the main scene has 15 and 12).
    int playerSlots = 15;
    int enemySlots = 12;
    /// Kinds that get no squad template.
    std::vector<UnitType> missingTemplates;
    /// Whether the victory and chest dialog templates exist.
    bool dialogs = true;
    /// Kill money of every kind.
    int killMoney = 10;
    /// A player slot whose object is inactive in the scene (-1 for none).
    int inactivePlayerSlot = -1;
    /// Components and child objects added to both unit templates of a kind (fighting units).
    struct UnitExtras {
        nlohmann::json components = nlohmann::json::array();
        nlohmann::json children = nlohmann::json::array();
        nlohmann::json unitData = nlohmann::json::object();   ///< fields merged into the kind's UnitData
        nlohmann::json controller = nlohmann::json::object(); ///< fields merged into its UnitController
    };
    std::map<UnitType, UnitExtras> unitExtras;
    /// Further content files (projectile templates, controllers, clips, pool entries) by store path.
    std::vector<std::pair<std::string, nlohmann::json>> extraFiles;
    /// Content that passes the game's start-up check, as every command loads it: each unit lists its
    /// stats, a health table of its kind's card levels, and (unless its kind has extras) a body, an
    /// agent, an animator and damage and speed stats; each squad's MaxLevel is its formation's last.
    bool startUpChecked = false;
};

inline const char* FormationOf(UnitType kind) {
    switch (kind) {
    case UnitType::EarthGolem:
        return "assets/formations/Single";
    case UnitType::Bomber:
    case UnitType::FireMage:
    case UnitType::IceMage:
    case UnitType::PriestMage:
        return "assets/formations/OneToFour";
    case UnitType::Guard:
        return "assets/formations/ThreeToNine";
    default:
        return "assets/formations/OneToNine";
    }
}

/// The last level a formation of FormationOf fills.
inline int LastLevelOf(UnitType kind) {
    const std::string formation = FormationOf(kind);
    if (formation == "assets/formations/OneToFour") return 3;
    if (formation == "assets/formations/ThreeToNine") return 3;
    return 8;
}

/// Every content file of the fixture, by store path.
inline std::vector<std::pair<std::string, std::string>> GameContentFiles(const GameContentOptions& o) {
    using nlohmann::json;
    std::vector<std::pair<std::string, std::string>> files;
    auto add = [&](const std::string& path, const json& j) { files.emplace_back(path, j.dump()); };
    add("assets/formations/Single", {{"type", "FormationSingle"}});
    add("assets/formations/OneToFour", {{"type", "FormationOneToFour"}, {"XOffset", 0.6}, {"YOffset", 0.6}});
    add("assets/formations/OneToNine",
        {{"type", "FormationOneToNine"}, {"XOffset", 0.65}, {"YOffset", 0.65}});
    add("assets/formations/ThreeToNine",
        {{"type", "FormationThreeToNine"}, {"XOffset", 0.65}, {"YOffset", 0.65}});
    add("assets/MoneyEarnedThisBattle", {{"type", "FloatVariable"}});
    add("project", {{"layers",
                     {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "Unit", "Squad",
                      "Slot", "Ground"}}});
    // The effects a unit's death, burns and freezes and a fire bolt's hit ask the pool for.
    auto effect = [&](const std::string& name, const json& poolable) {
        add("templates/GamePoolPrefabs/" + name, {{"name", name}, {"components", {poolable}}});
    };
    effect("GenericDeath", {{"type", "GenericPoolable"}, {"poolCount", 2}, {"LifeTime", 1.5}});
    // The enemy's coin as the game has it: a label showing the kill money, faded by a group.
    add("templates/GamePoolPrefabs/CoinAnimation",
        {{"name", "CoinAnimation"},
         {"components",
          {{{"type", "RectTransform"}},
           {{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
           {{"type", "CanvasGroup"}},
           {{"type", "CoinAnimation"}, {"poolCount", 2}, {"CanvasGroup", "#"}, {"CountText", "#Label"}}}},
         {"children",
          {{{"name", "Label"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}});
    effect("FireFlame", {{"type", "FollowingPoolable"}, {"poolCount", 2}});
    effect("FrozenObject", {{"type", "ManualPoolable"}, {"poolCount", 2}});
    effect("SmallExplosionFire", {{"type", "GenericPoolable"}, {"poolCount", 2}, {"LifeTime", 1}});
    for (const auto& [path, j] : o.extraFiles)
        add(path, j);
    // The battle's own two sounds and the victory dialog's fanfare; nothing else is played here.
    add("assets/Sounds/FX/BattleStartHorn", {{"type", "AudioClip"}, {"length", 1.5}});
    add("assets/Sounds/FX/VictoryCheering", {{"type", "AudioClip"}, {"length", 2}});
    add("assets/Sounds/FX/VictoryFanfares", {{"type", "AudioClip"}, {"length", 2}});
    add("assets/Sounds/Units/Hit", {{"type", "AudioClip"}, {"length", 0.4}});

    if (o.startUpChecked)
        add("assets/animators/Standing",
            {{"type", "AnimatorController"},
             {"defaultState", "Idle"},
             {"states", json::array({{{"name", "Idle"}, {"length", 1}, {"loop", true}},
                                     {{"name", "Run"}, {"length", 1}, {"loop", true}},
                                     {{"name", "Attack"}, {"length", 1}, {"loop", true}},
                                     {{"name", "Death"}, {"length", 1}},
                                     {{"name", "Victory"}, {"length", 1}, {"loop", true}}})}});

    json squadPrefabs = json::array(), playerSquads = json::array(), unitPrefabs = json::array();
    for (int k = 0; k <= 14; ++k) {
        UnitType kind = static_cast<UnitType>(k);
        std::string name = KindName(kind);
        int power = o.powers.count(kind) ? o.powers.at(kind) : 1;
        for (const char* side : {"Player", "Enemy"}) {
            json unit = {{"name", name + side},
                         {"layer", "Unit"},
                         {"components",
                          {{{"type", "UnitController"},
                            {"UnitType", name},
                            {"UnitData", "#"},
                            {"MaxHealth", "#"},
                            {"Power", power},
                            {"IsMelee", k % 2 == 0}},
                           {{"type", "UnitData"},
                            {"Name", name},
                            {"KillMoney", o.killMoney},
                            {"AttackSounds", {"assets/Sounds/Units/Hit"}}},
                           {{"type", "StatVariable"},
                            {"StatType", "HP"},
                            {"Values", {100, 120, 140, 160, 180, 200}}}}}};
            auto extras = o.unitExtras.find(kind);
            if (extras != o.unitExtras.end()) {
                unit["components"][0].update(extras->second.controller);
                unit["components"][1].update(extras->second.unitData);
                for (const json& c : extras->second.components)
                    unit["components"].push_back(c);
                unit["children"] = extras->second.children;
            }
            if (o.startUpChecked) {
                // The enemy's kinds have no card levels: one health value.
                if (kind >= UnitType::EarthGolem) unit["components"][2]["Values"] = {100};
                unit["components"][0]["Stats"] = {"#", "#Damage", "#Speed"};
                if (extras == o.unitExtras.end()) {
                    unit["components"][0]["MovementSpeed"] = "#Speed";
                    for (const json& c :
                         {json{{"type", "CapsuleCollider"}, {"isTrigger", true}, {"radius", 0.4}},
                          json{{"type", "NavMeshAgent"}, {"speed", 3}},
                          json{{"type", "Animator"}, {"controller", "assets/animators/Standing"}}})
                        unit["components"].push_back(c);
                    unit["children"] = {
                        {{"name", "Damage"},
                         {"components",
                          {{{"type", "StatVariable"}, {"StatType", "Damage"}, {"Values", {10}}}}}},
                        {{"name", "Speed"},
                         {"components",
                          {{{"type", "StatVariable"}, {"StatType", "Speed"}, {"Values", {3}}}}}}};
                }
            }
            add("templates/units/" + name + side, unit);
        }
        unitPrefabs.push_back("templates/units/" + name + "Player");
        bool missing = false;
        for (UnitType m : o.missingTemplates)
            missing |= m == kind;
        if (missing) continue;
        json squad = {{"name", name},
                      {"components",
                       {{{"type", "Squad"},
                         {"Formation", FormationOf(kind)},
                         {"_playerUnitPrefab", "templates/units/" + name + "Player"},
                         {"_enemyUnitPrefab", "templates/units/" + name + "Enemy"},
                         {"MaxLevel", o.startUpChecked ? LastLevelOf(kind) : 8}}}}};
        if (o.startUpChecked) {
            squad["layer"] = "Squad";
            squad["components"].push_back({{"type", "BoxCollider"}, {"isTrigger", true}});
        }
        add("templates/squads/" + name, squad);
        squadPrefabs.push_back("templates/squads/" + name);
        if (k <= 6) playerSquads.push_back("templates/squads/" + name);
    }
    if (o.dialogs) {
        add("templates/dialogs/VictoryDialog", {{"components", {{{"type", "VictoryDialog"}}}}});
        add("templates/dialogs/OpenChestDialog", {{"components", {{{"type", "OpenChestDialog"}}}}});
        add("templates/dialogs/LevelFailedDialog", {{"components", {{{"type", "LevelFailedDialog"}}}}});
        const json dialogs = {"templates/dialogs/VictoryDialog", "templates/dialogs/OpenChestDialog",
                              "templates/dialogs/LevelFailedDialog"};
        add("assets/Const", {{"type", "Const"}, {"dialogs", {{"dialogs", dialogs}}}});
    }

    // Player slots: rows of three from the front (z = -3), centre, left, right; enemy slots: rows from
    // the front (z = +3), left, centre, right.
    auto slots = [&o](int count, bool player) {
        json children = json::array();
        const float xs[2][3] = {{0, -2.4f, 2.4f}, {-2.4f, 0, 2.4f}};
        for (int i = 0; i < count; ++i) {
            float z = (player ? -1.0f : 1.0f) * (3.0f + 2.4f * static_cast<float>(i / 3));
            std::string name =
                std::string(player ? "#PlayerBoard/" : "#EnemyBoard/") + "Slot" + std::to_string(i);
            children.push_back(
                {{"name", "Slot" + std::to_string(i)},
                 {"active", !(player && i == o.inactivePlayerSlot)},
                 {"position", {xs[player ? 0 : 1][i % 3], 0, z}},
                 {"rotation", {0, player ? 0 : 180, 0}},
                 {"components",
                  {{{"type", "Slot"},
                    {"UnavailableToPlayer", !player},
                    {"GraySprite", name + "/Gray"},
                    {"PlusSprite", name + "/Plus"},
                    {"Highlight", name + "/Highlight"}}}},
                 {"children",
                  {{{"name", "Gray"}}, {{"name", "Plus"}}, {{"name", "Highlight"}, {"active", false}}}}});
        }
        return children;
    };
    json scene = {
        {"objects",
         {{{"name", "Managers"},
           {"components",
            {{{"type", "GameSettings"}},
             {{"type", "AudioSource"}},
             {{"type", "AudioManager"}, {"fxAudioSource", "#Managers"}},
             {{"type", "References"}, {"UnitPrefabs", unitPrefabs}},
             {{"type", "CardsMgr"}, {"SquadPrefabs", squadPrefabs}, {"PlayerSquads", playerSquads}},
             {{"type", "DialogMgr"}},
             {{"type", "GamePool"}},
             {{"type", "BattleAudioSystem"}}}}},
          {{"name", "Battlefield"},
           {"components",
            {{{"type", "Battlefield"},
              {"PlayerBoard", "#PlayerBoard"},
              {"MoneyEarnedThisBattle", "assets/MoneyEarnedThisBattle"}},
             {{"type", "EnemyGenerator"}, {"Board", "#EnemyBoard"}},
             {{"type", "ViewSwitcher"},
              {"UnitFocusCamera", "#Cameras/UnitFocus"},
              {"DuringBattleCamera", "#Cameras/DuringBattle"}}}}},
          {{"name", "Cameras"},
           {"children",
            {{{"name", "UnitFocus"}, {"components", {{{"type", "VirtualCamera"}, {"priority", 0}}}}},
             {{"name", "DuringBattle"}, {"components", {{{"type", "VirtualCamera"}, {"priority", 0}}}}}}}},
          {{"name", "View"},
           {"components",
            {{{"type", "BattlefieldView"},
              {"_battlefield", "#Battlefield"},
              {"BeforeBattleOnlyPanel", "#View/BeforeBattle"},
              {"DuringBattleOnlyPanel", "#View/DuringBattle"},
              {"InventoryPanel", "#View/Inventory"},
              {"BottomPanel", "#View/Bottom"}}}},
           {"children",
            {{{"name", "BeforeBattle"}},
             {{"name", "DuringBattle"}},
             {{"name", "Inventory"}, {"scale", {1, 0, 1}}},
             {{"name", "Bottom"}}}}},
          {{"name", "PlayerBoard"},
           {"components", {{{"type", "Board"}, {"BoardId", 0}, {"PlayerSide", true}}}},
           {"children", slots(o.playerSlots, true)}},
          {{"name", "EnemyBoard"},
           {"components", {{{"type", "Board"}, {"BoardId", 1}, {"PlayerSide", false}}}},
           {"children", slots(o.enemySlots, false)}}}}};
    add("scenes/Battle", scene);
    return files;
}

/// Registers the game's classes and clears the game's statics.
inline void PrepareGameStatics() {
    RegisterAudioTypes();
    RegisterCameraTypes();
    RegisterAnimationTypes();
    RegisterFxTypes();
    RegisterNavigationTypes();
    RegisterPhysicsTypes();
    RegisterUiTypes();
    RegisterShellTypes();
    RegisterDialogTypes();
    RegisterBattleTypes();
    RegisterArmyTypes();
    RegisterProgressionTypes();
    RegisterPresentationTypes();
    StaticState::ResetAll();
}

/// A test over the fixture battlefield with a bound save store in the test's data folder.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareGameStatics();
        OpenStore();
        PublisherSdk::SetDataFolder(world.dataDir());
    }
    void TearDown() override {
        // The game logs only programming and content errors: a test that provokes one clears the log.
        for (const std::string& line : world.logLines())
            if (line.rfind("error:", 0) == 0 || line.rfind("warning:", 0) == 0)
                ADD_FAILURE() << "logged " << line;
        PublisherSdk::SetDataFolder({});
        PlayerPrefs::Bind(nullptr);
        StaticState::ResetAll();
    }
    void OpenStore() { OpenBoundStore(world.dataDir(), db); }
    /// Loads the fixture content; fails the test on a content error.
    void LoadGame(const GameContentOptions& options = {}) {
        ASSERT_EQ(world.LoadContent(GameContentFiles(options)), "");
    }
    /// Loads the scene and runs its first frame, in which the battlefield's first load runs.
    void StartScene() {
        ASSERT_TRUE(world.LoadScene("Battle"));
        world.StepFrames(1);
    }
    SaveStore& saves() { return *PlayerPrefs::Saves(); }

    Battlefield& battlefield() { return *world.engine().FindObjectOfType<Battlefield>(); }
    EnemyGenerator& generator() { return *world.engine().FindObjectOfType<EnemyGenerator>(); }
    CardsMgr& cards() { return *CardsMgr::Instance(); }
    Board& board(bool player) {
        for (Board* b : world.engine().FindObjectsOfType<Board>())
            if (b->PlayerSide == player) return *b;
        return *world.engine().FindObjectsOfType<Board>().front();
    }
    Board& playerBoard() { return board(true); }
    Board& enemyBoard() { return board(false); }

    static std::string Layout(Board& b) { return BoardLayout(b); }
    /// Registered units of one side.
    static int UnitsOf(bool playerSide) {
        int n = 0;
        for (const auto& u : References::AliveUnits())
            if (u && u->PlayerSide() == playerSide) ++n;
        return n;
    }
    /// Kills every registered unit of one side.
    static void KillSide(bool playerSide) {
        std::vector<UnitController*> victims;
        for (const auto& u : References::AliveUnits())
            if (u && u->PlayerSide() == playerSide && u->UnitState != UnitState::Dead)
                victims.push_back(u.Get());
        for (UnitController* u : victims)
            u->ReceiveDamage(1e6f);
    }

    TestWorld world;
    std::unique_ptr<StoreDatabase> db;
};

} // namespace ostrel::test
