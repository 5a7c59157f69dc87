// The main screen's layout on the screens the game is drawn at: no button, label or panel covers a
// slot of the player's board, and the battle's strips keep apart from each other and the top bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTaps.h"
#include "app/ArmyScene.h"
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

// The sizes the game draws at: a 540 x 960 window as it is, and 1080 x 1920, 1080 x 2340 and
// 1536 x 2048 displays after start-up has lowered them to 0.7 of their width (at least 800).
TEST_F(MainScreenLayoutTest, NothingCoversTheBoardsSlotsOnAnyScreen) {
    struct Size {
        int w, h;
    };
    for (const Size& size : {Size{540, 960}, Size{800, 1422}, Size{800, 1733}, Size{1075, 1433}}) {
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
        for (const char* root : {"MainCanvas/TopBar", "MainCanvas/BeforeBattleOnlyPanel"})
            for (const auto& [name, box] : Drawn(root))
                for (size_t i = 0; i < slots.size(); ++i)
                    EXPECT_FALSE(box.Overlaps(slots[i])) << name << " covers slot " << i;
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
