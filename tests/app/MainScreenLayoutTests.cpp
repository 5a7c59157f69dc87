// The main screen's layout on the screens the game is drawn at: no button, label or panel covers a
// slot of the player's board, and the battle's strips keep apart from each other and the top bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTaps.h"
#include "app/ArmyScene.h"
#include "army/UnitFormation.h"
#include "battle/References.h"
#include "persistence/PlayerPrefs.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/PublisherSdk.h"
#include "platform/device/Screen.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/ui/Graphic.h"
#include "progression/ProgressionTypes.h"

namespace ostrel {
namespace {

/// Half the side of a slot's marking, in metres.
constexpr float SLOT_HALF = 1.1f;

class MainScreenLayoutTest : public test::ArmySceneTest {
protected:
    void TearDown() override {
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
        Screen::SetSafeAreaInsets({});
        ArmySceneTest::TearDown();
    }
    GameObject* Find(const std::string& path) {
        for (GameObject* root : world.engine().activeScene().GetRootGameObjects()) {
            const std::string name = root->GetName();
            if (path.rfind(name + "/", 0) == 0)
                if (Transform* found = root->transform()->Find(path.substr(name.size() + 1)))
                    return found->gameObject();
        }
        ADD_FAILURE() << "no " << path;
        return nullptr;
    }
    /// Every player slot's marking on the screen.
    std::vector<test::ScreenBox> SlotBoxes() {
        std::vector<test::ScreenBox> boxes;
        Transform* board = battlefield().PlayerBoard->transform();
        for (size_t i = 0; i < board->childCount(); ++i) {
            const glm::vec3 centre = board->GetChild(i)->position();
            test::ScreenBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (float dx : {-SLOT_HALF, SLOT_HALF})
                for (float dz : {-SLOT_HALF, SLOT_HALF}) {
                    glm::vec2 p(Camera::main()->WorldToScreenPoint(centre + glm::vec3(dx, 0, dz)));
                    box.min = glm::min(box.min, p);
                    box.max = glm::max(box.max, p);
                }
            boxes.push_back(box);
        }
        return boxes;
    }
    /// Every drawn element (an image or a text that shows) under `root`, by name.
    std::vector<std::pair<std::string, test::ScreenBox>> Drawn(const std::string& root) {
        std::vector<std::pair<std::string, test::ScreenBox>> drawn;
        for (Graphic* g : Find(root)->GetComponentsInChildren<Graphic>()) {
            if (g->alpha() <= 0.01f) continue;
            test::ScreenBox box = test::ScreenTaps::BoxOf(g->gameObject());
            if (box.max.x - box.min.x < 1 || box.max.y - box.min.y < 1) continue; // shrunk away
            drawn.emplace_back(g->gameObject()->GetName(), box);
        }
        return drawn;
    }
};

struct Size {
    int w, h;
};
// The phones and tablets the interface is laid out for, portrait.
const Size SCREENS[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2340}, {1536, 2048}, {2048, 2732}};

TEST_F(MainScreenLayoutTest, NothingCoversTheBoardsSlotsOnAnyScreen) {
    for (const Size& size : SCREENS) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Screen::SetSize(size.w, size.h);
        ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
        world.StepFrames(2);
        std::vector<test::ScreenBox> slots = SlotBoxes();
        ASSERT_EQ(slots.size(), 15u);
        for (const test::ScreenBox& slot : slots) {
            EXPECT_GE(slot.min.y, 0) << "every slot is on the screen";
            EXPECT_LE(slot.max.x, size.w);
            EXPECT_GE(slot.min.x, 0);
        }
        std::vector<std::pair<std::string, test::ScreenBox>> drawn;
        for (const char* root : {"MainCanvas/TopBar", "MainCanvas/BeforeBattleOnlyPanel"})
            for (const auto& element : Drawn(root))
                drawn.push_back(element);
        for (const auto& [name, box] : drawn)
            for (size_t i = 0; i < slots.size(); ++i)
                EXPECT_FALSE(box.Overlaps(slots[i])) << name << " covers slot " << i;
        // The top bar's own elements keep apart.
        const std::vector<std::string> bar = {"Visual", "Plate", "LevelText"};
        for (const auto& [a, boxA] : drawn)
            for (const auto& [b, boxB] : drawn)
                if (a < b && std::count(bar.begin(), bar.end(), a) && std::count(bar.begin(), bar.end(), b)) {
                    EXPECT_FALSE(boxA.Overlaps(boxB)) << a << " and " << b;
                }
    }
}

// The interface keeps its proportions: the top bar is the same share of the screen's width on every
// phone (of its height on a tablet), never a fixed count of pixels.
TEST_F(MainScreenLayoutTest, TheInterfaceScalesWithTheScreen) {
    for (const Size& size : SCREENS) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        Screen::SetSize(size.w, size.h);
        ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
        world.StepFrames(2);
        const float scale = std::min(size.w / 540.0f, size.h / 960.0f);
        test::ScreenBox money = test::ScreenTaps::BoxOf(Find("MainCanvas/TopBar/MoneyView"));
        EXPECT_NEAR(money.max.x - money.min.x, 210 * scale, 1);
        EXPECT_NEAR(money.max.y - money.min.y, 76 * scale, 1);
    }
}

// The enemy rows, as high as a unit's health bar, stay clear of the interface before and during the
// battle, however full the enemy board is (it is full from level 90 or so on).
TEST_F(MainScreenLayoutTest, NoEnemyRowIsUnderTheInterface) {
    for (const Size& size : SCREENS) {
        for (bool battle : {false, true}) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + (battle ? " battle" : ""));
            Screen::SetSize(size.w, size.h);
            ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
            world.StepFrames(2);
            if (battle) {
                battlefield().StartBattle();
                world.StepFrames(60); // past the camera's blend
            }
            std::vector<std::pair<std::string, test::ScreenBox>> drawn;
            for (const char* root : {"MainCanvas/TopBar", battle ? "MainCanvas/DuringBattleOnlyPanel"
                                                                 : "MainCanvas/BeforeBattleOnlyPanel"})
                for (const auto& element : Drawn(root))
                    drawn.push_back(element);
            GameObject* enemyBoard = nullptr;
            for (GameObject* root : world.engine().activeScene().GetRootGameObjects())
                if (root->GetName() == "EnemyBoard") enemyBoard = root;
            ASSERT_NE(enemyBoard, nullptr);
            Transform* board = enemyBoard->transform();
            for (size_t i = 0; i < board->childCount(); ++i) {
                const glm::vec3 centre = board->GetChild(i)->position();
                for (float dx : {-0.95f, 0.95f})
                    for (float dz : {-0.95f, 0.95f})
                        for (float up : {0.0f, 2.2f}) {
                            glm::vec2 p(Camera::main()->WorldToScreenPoint(centre + glm::vec3(dx, up, dz)));
                            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= size.w && p.y <= size.h)
                                << "enemy slot " << i << " is on the screen";
                            for (const auto& [name, box] : drawn)
                                EXPECT_FALSE(p.x > box.min.x && p.x < box.max.x && p.y > box.min.y &&
                                             p.y < box.max.y)
                                    << name << " covers enemy slot " << i;
                        }
            }
        }
    }
}

// A notch: the top bar moves below it, and the board stays clear of the bar.
TEST_F(MainScreenLayoutTest, TheTopBarKeepsClearOfANotch) {
    Screen::SetSize(1080, 2340);
    Screen::SetSafeAreaInsets({0, 0, 120, 60});
    ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
    world.StepFrames(2);
    for (const char* path : {"MainCanvas/TopBar/MoneyView", "MainCanvas/BeforeBattleOnlyPanel/SettingsButton",
                             "MainCanvas/BeforeBattleOnlyPanel/LevelTextView"})
        EXPECT_LE(test::ScreenTaps::BoxOf(Find(path)).max.y, 2340 - 120 + 0.5f) << path;
    EXPECT_GE(test::ScreenTaps::BoxOf(Find("MainCanvas/BeforeBattleOnlyPanel/BottomPanel")).min.y, 60 - 0.5f);
    for (const test::ScreenBox& slot : SlotBoxes())
        EXPECT_FALSE(slot.Overlaps(test::ScreenTaps::BoxOf(Find("MainCanvas/TopBar/MoneyView"))));
    Screen::SetSafeAreaInsets({});
}

// Every squad of the player's kinds, at every level it can be merged to, stands inside its slot's
// marking, bodies (0.3 m) included: squads never reach into their neighbours' slots.
TEST_F(MainScreenLayoutTest, EveryFormationFitsItsSlotAtEveryLevel) {
    ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
    world.StepFrames(2);
    for (UnitType kind : {UnitType::Infantry, UnitType::Archer, UnitType::Bomber, UnitType::Guard,
                          UnitType::FireMage, UnitType::IceMage, UnitType::PriestMage}) {
        Squad* squad = References::Instance() ? References::Instance()->GetSquad(kind) : nullptr;
        ASSERT_NE(squad, nullptr);
        ASSERT_NE(squad->Formation.Get(), nullptr);
        for (int level = 0; level <= squad->MaxLevel(); ++level)
            for (const glm::vec3& offset : squad->Formation.Get()->GetOffsets(level)) {
                EXPECT_LE(std::fabs(offset.x) + 0.3f, SLOT_HALF) << squad->GetName() << " level " << level;
                EXPECT_LE(std::fabs(offset.z) + 0.3f, SLOT_HALF) << squad->GetName() << " level " << level;
            }
    }
}

TEST_F(MainScreenLayoutTest, TheBattlesCountsOddsAndEarningsEachHaveAStripOfTheirOwn) {
    for (int width : {540, 800}) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, width * 16 / 9);
        ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
        world.StepFrames(2);
        battlefield().StartBattle();
        world.StepFrames(2);
        std::vector<std::pair<std::string, test::ScreenBox>> strips;
        for (const char* path :
             {"MainCanvas/TopBar/MoneyView", "MainCanvas/DuringBattleOnlyPanel/LevelTextView",
              "MainCanvas/DuringBattleOnlyPanel/BattleStatsView",
              "MainCanvas/DuringBattleOnlyPanel/MoneyEarnedThisBattleView"})
            strips.emplace_back(path, test::ScreenTaps::BoxOf(Find(path)));
        for (size_t i = 0; i < strips.size(); ++i)
            for (size_t j = i + 1; j < strips.size(); ++j)
                EXPECT_FALSE(strips[i].second.Overlaps(strips[j].second))
                    << strips[i].first << " and " << strips[j].first;
        for (const auto& [path, box] : strips) {
            EXPECT_GE(box.min.x, 0) << path;
            EXPECT_LE(box.max.x, width) << path;
        }
    }
}

} // namespace
} // namespace ostrel
