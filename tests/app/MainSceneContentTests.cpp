// The shipped main scene as the game starts it: the whole content folder, a store of its own in the
// test's data folder, and the scene run headless. These tests hold the scene to what the game code
// leans on (one squad template per kind, armies that fit the enemy board, slots and cameras where the
// views expect them); the rules of each unit and squad template are the start-up check's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/ShippedGameTest.h"
#include "army/ArmyTypes.h"
#include "army/Board.h"
#include "army/FormationSingle.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "battle/BattleContentCheck.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "battle/UnitType.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/LayerNames.h"
#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"
#include "platform/device/PublisherSdk.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreDatabase.h"
#include "progression/CardsMgr.h"
#include "progression/ProgressionTypes.h"
#include "support/BoardText.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

constexpr int KIND_COUNT = 15;
constexpr int PLAYER_KIND_COUNT = 7;

using test::KindName;

class MainSceneTest : public test::ShippedGameTest {
protected:
    /// Loads the main scene at a stored level and runs its first frame, in which the first battle loads.
    void StartScene(int level = 0) {
        Storage::BattlefieldLevel.SetValue(level);
        ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
        world.StepFrames(1);
        ASSERT_NE(CardsMgr::Instance(), nullptr);
    }
    /// Every error and warning logged so far.
    std::vector<std::string> Problems() const {
        std::vector<std::string> lines;
        for (const std::string& line : world.logLines())
            if (line.rfind("error:", 0) == 0 || line.rfind("warning:", 0) == 0) lines.push_back(line);
        return lines;
    }

    Battlefield& battlefield() { return *world.engine().FindObjectOfType<Battlefield>(); }
    Board& board(bool player) {
        for (Board* b : world.engine().FindObjectsOfType<Board>())
            if (b->PlayerSide == player) return *b;
        ADD_FAILURE() << "no board of that side";
        return *world.engine().FindObjectsOfType<Board>().front();
    }
    CardsMgr& cards() { return *CardsMgr::Instance(); }

    static std::string Layout(Board& b) { return test::BoardLayout(b); }
};

TEST_F(MainSceneTest, FreshInstallPutsOneInfantryFrontCentreAgainstTheFirstArmy) {
    StartScene();
    Board& player = board(true);
    EXPECT_EQ(Layout(player), "0:Infantry 0");
    Squad* starter = player.Slots().front()->AssignedSquad();
    ASSERT_NE(starter, nullptr);
    ASSERT_EQ(starter->Units().size(), 1u);
    glm::vec3 at = starter->Units().front()->transform()->position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.z, -3.0f, 1e-4f) << "front row, centre";
    SaveStore& saves = *PlayerPrefs::Saves();
    EXPECT_EQ(saves.GetEnum<UnitType>(player.TypeKey(0)).ValueOr(UnitType::Phantom), UnitType::Infantry);
    EXPECT_EQ(saves.GetInt(player.LevelKey(0), -1), 0);
    EXPECT_EQ(Layout(board(false)), "0:Gloom 0") << "level 0: one lone Gloom";
}

TEST_F(MainSceneTest, RunsTenThousandFramesAndABattleStartWithoutAProblem) {
    StartScene();
    world.StepFrames(10000);
    EXPECT_EQ(Problems(), std::vector<std::string>{});

    // The battle button: every unit must stand on the navmesh once its agent wakes.
    battlefield().StartBattle();
    world.StepFrames(1);
    ASSERT_EQ(References::AliveUnits().size(), 2u);
    for (const Ref<UnitController>& unit : References::AliveUnits()) {
        NavMeshAgent* agent = unit->GetComponent<NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_TRUE(agent->isOnNavMesh()) << unit->GetName();
    }
    // Ten seconds: the level-0 battle is won at about 4.5 s and its victory dialog shows 1.2 s later.
    world.StepFrames(600);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// Every enemy army must stand on the enemy board, with every squad holding the units its level asks
// for: a level past its formation's last row would leave an empty squad.
TEST_F(MainSceneTest, EnemyArmiesFitTheEnemyBoard) {
    struct Case {
        int level;
        const char* layout; // nullptr: a drawn army, only its squads are checked
    };
    const Case cases[] = {
        {0, "0:Gloom 0"},
        {4, "10:EarthGolem 0"},
        {24, "0:Phantom 3, 1:Phantom 3, 2:Gloom 1, 3:Gloom 1, 4:Ghost 3, 5:VampireBat 2"},
        {48, "0:Phantom 3, 1:Phantom 2, 2:Phantom 3, 3:Phantom 3, 4:Ghost 3, 5:Ghost 2, 6:DogBowwow 5, "
             "7:DogBowwow 3, 8:EarthGolem 2"},
        {50, "0:Phantom 4, 1:Phantom 4, 2:Phantom 2, 3:SkeletonMage 4, 4:SkeletonMage 2, 5:VampireBat 2, "
             "6:DogBowwow 4, 7:EarthGolem 3, 8:EarthGolem 2"},
        {45, nullptr},
        {70, nullptr},
        {230, nullptr},
    };
    StartScene();
    Board& enemy = board(false);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Storage::BattlefieldLevel.SetValue(c.level);
        battlefield().LoadNewBattle();
        if (c.layout) {
            EXPECT_EQ(Layout(enemy), c.layout);
        }
        int squads = 0;
        for (Slot* slot : enemy.Slots()) {
            Squad* squad = slot->AssignedSquad();
            if (!squad) continue;
            ++squads;
            size_t expected = dynamic_cast<FormationSingle*>(squad->Formation.Get())
                                  ? 1u
                                  : static_cast<size_t>(squad->Level() + 1);
            EXPECT_EQ(squad->Units().size(), expected)
                << KindName(squad->UnitPrefab()->UnitType) << " " << squad->Level();
        }
        EXPECT_GT(squads, 0);
        world.StepFrames(1);
    }
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The rules each unit and squad template follows are the start-up check's (its own tests break each
// one); here the scene's lists: every kind once, in kind order, the player's kinds first.
TEST_F(MainSceneTest, SquadTemplatesFollowTheKindRules) {
    StartScene();
    EXPECT_EQ(BattleContentCheck::UnitTemplates(world.engine().resources()), "");
    ASSERT_EQ(cards().SquadPrefabs.size(), static_cast<size_t>(KIND_COUNT));
    ASSERT_EQ(cards().PlayerSquads.size(), static_cast<size_t>(PLAYER_KIND_COUNT));
    ASSERT_EQ(cards().UnlockedSquads.size(), 1u) << "the starting kind, listed once";
    EXPECT_EQ(cards().UnlockedSquads.front().Get(), cards().SquadPrefabs.front().Get());
    for (int k = 0; k < KIND_COUNT; ++k) {
        const UnitType kind = static_cast<UnitType>(k);
        SCOPED_TRACE(KindName(kind));
        Squad* squad = cards().SquadPrefabs[static_cast<size_t>(k)].Get();
        ASSERT_NE(squad, nullptr);
        ASSERT_NE(squad->UnitPrefab(), nullptr);
        EXPECT_EQ(squad->UnitPrefab()->UnitType, kind) << "SquadPrefabs are in kind order";
        if (k < PLAYER_KIND_COUNT) {
            EXPECT_EQ(cards().PlayerSquads[static_cast<size_t>(k)].Get(), squad);
        }
    }

    References& references = *References::Instance();
    ASSERT_EQ(references.UnitPrefabs.size(), static_cast<size_t>(KIND_COUNT));
    for (int k = 0; k < KIND_COUNT; ++k)
        EXPECT_NE(references.GetUnit(static_cast<UnitType>(k), 0), nullptr)
            << KindName(static_cast<UnitType>(k));
}

// Both sides of every kind: a player squad of each kind is spawned on the player's board (as the
// backpack may do), and its units are the checked templates' copies.
TEST_F(MainSceneTest, PlayerSquadsOfEveryKindSpawnFromTheirTemplates) {
    StartScene();
    Board& player = board(true);
    player.ClearSlots();
    world.StepFrames(1);
    std::vector<Slot*> slots = player.Slots();
    ASSERT_EQ(slots.size(), static_cast<size_t>(KIND_COUNT));
    for (int k = 0; k < KIND_COUNT; ++k) {
        Squad* squad = player.SpawnSquad(static_cast<UnitType>(k), 0, slots[static_cast<size_t>(k)], false);
        ASSERT_NE(squad, nullptr) << k;
        ASSERT_FALSE(squad->Units().empty()) << k;
        EXPECT_TRUE(squad->Units().front()->PlayerSide());
        EXPECT_EQ(squad->UnitPrefab()->UnitType, static_cast<UnitType>(k));
    }
    world.StepFrames(1);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(MainSceneTest, BoardsHoldTheirSlotsInIdOrder) {
    StartScene();
    Board& player = board(true);
    Board& enemy = board(false);
    EXPECT_NE(player.BoardId, enemy.BoardId);
    std::vector<Slot*> playerSlots = player.Slots();
    std::vector<Slot*> enemySlots = enemy.Slots();
    ASSERT_EQ(playerSlots.size(), 15u);
    ASSERT_EQ(enemySlots.size(), 12u);
    const int slotLayer = LayerNames::NameToLayer("Slot");
    // Player rows run from the front (z = -3) backwards, centre-left-right; enemy rows from their front
    // (z = +3), left-centre-right, so Id 10 is the back-row centre.
    const float playerX[3] = {0, -2.4f, 2.4f};
    const float enemyX[3] = {-2.4f, 0, 2.4f};
    for (size_t i = 0; i < playerSlots.size(); ++i) {
        const Slot& slot = *playerSlots[i];
        glm::vec3 at = slot.transform()->position();
        EXPECT_EQ(slot.Id, static_cast<int>(i));
        EXPECT_FALSE(slot.UnavailableToPlayer) << i;
        EXPECT_EQ(slot.gameObject()->layer, slotLayer) << i;
        EXPECT_NEAR(at.x, playerX[i % 3], 1e-4f) << i;
        EXPECT_NEAR(at.z, -3.0f - 2.4f * static_cast<float>(i / 3), 1e-4f) << i;
    }
    for (size_t i = 0; i < enemySlots.size(); ++i) {
        const Slot& slot = *enemySlots[i];
        glm::vec3 at = slot.transform()->position();
        EXPECT_EQ(slot.Id, static_cast<int>(i));
        EXPECT_TRUE(slot.UnavailableToPlayer) << i;
        EXPECT_EQ(slot.gameObject()->layer, slotLayer) << i;
        EXPECT_NEAR(at.x, enemyX[i % 3], 1e-4f) << i;
        EXPECT_NEAR(at.z, 3.0f + 2.4f * static_cast<float>(i / 3), 1e-4f) << i;
        EXPECT_LT(slot.transform()->forward().z, -0.99f) << "enemy squads face the player";
    }

    // Each slot's markings are its own children (a placed copy must not point into its template), shown
    // only on the player's side and, for the plus mark, only where no squad stands.
    for (const std::vector<Slot*>* slots : {&playerSlots, &enemySlots})
        for (const Slot* slot : *slots) {
            SCOPED_TRACE((slot->UnavailableToPlayer ? "enemy slot " : "player slot ") +
                         std::to_string(slot->Id));
            for (const Ref<GameObject>* marking : {&slot->GraySprite, &slot->PlusSprite, &slot->Highlight}) {
                ASSERT_TRUE(*marking);
                EXPECT_EQ((*marking)->transform()->parent(), slot->transform());
            }
            EXPECT_EQ(slot->GraySprite->activeSelf(), !slot->UnavailableToPlayer);
            EXPECT_EQ(slot->PlusSprite->activeSelf(), !slot->UnavailableToPlayer && !slot->AssignedSquad());
            EXPECT_FALSE(slot->Highlight->activeSelf());
        }
}

// Where the ray along a transform's forward meets the ground.
glm::vec3 GroundPoint(const Transform& t) {
    glm::vec3 from = t.position(), dir = t.forward();
    return from + dir * (-from.y / dir.y);
}

TEST_F(MainSceneTest, CamerasLookAtTheirPartsOfTheField) {
    StartScene();
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    struct View {
        const Transform* transform;
        glm::vec3 lookAt;
    };
    VirtualCamera* focus = nullptr;
    VirtualCamera* during = nullptr;
    for (VirtualCamera* c : world.engine().FindObjectsOfType<VirtualCamera>())
        (c->GetName() == "UnitFocusCamera" ? focus : during) = c;
    ASSERT_TRUE(focus && during);
    EXPECT_EQ(focus->priority, 0);
    EXPECT_EQ(during->priority, 0);
    EXPECT_EQ(during->GetName(), "DuringBattleCamera");
    const View views[] = {{main->transform(), {0, 0, -5}},
                          {during->transform(), {0, 0, 1}},
                          {focus->transform(), {0, 0, -10.75f}}};
    for (const View& view : views) {
        glm::vec3 hit = GroundPoint(*view.transform);
        EXPECT_NEAR(hit.x, view.lookAt.x, 0.02f) << view.transform->GetName();
        EXPECT_NEAR(hit.z, view.lookAt.z, 0.02f) << view.transform->GetName();
    }
}

} // namespace
} // namespace ostrel
