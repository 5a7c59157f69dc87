// The main screen of the shipped scene as a player meets it: the level label, the background theme of
// the stored level, and the battle's unit counts and odds from the very first battle after launch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/ShippedGameTest.h"
#include "army/ArmyTypes.h"
#include "battle/BattleStatsView.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"
#include "platform/device/PublisherSdk.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/BG.h"
#include "progression/LevelTextView.h"
#include "progression/ProgressionPanel.h"
#include "progression/ProgressionPanelEntry.h"
#include "progression/ProgressionTypes.h"
#include "progression/ThemeChanger.h"
#include "shell/Const.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Fails a test at teardown if the world's log holds a line that starts with "error:" or
// "warning:". A test that provokes such a line on purpose must check it and clear the log before
// it ends.
class MainScreenTest : public test::ShippedGameTest {
protected:
    void TearDown() override {
        // `rfind(prefix, 0) == 0` is a starts-with test, so the words "error:" or "warning:" in
        // the middle of a line do not count.
        for (const std::string& line : world.logLines())
            if (line.rfind("error:", 0) == 0 || line.rfind("warning:", 0) == 0)
                ADD_FAILURE() << "logged " << line;
        // The base teardown comes last, so the log is read while the world is still up.
        ShippedGameTest::TearDown();
    }
    // Stores the level before loading the scene, because the scene picks its theme and label from
    // the stored value. Calling it again reloads the scene with a new level. A failed ASSERT_TRUE
    // leaves only this helper, and the calling test carries on.
    void StartScene(int level) {
        Storage::BattlefieldLevel.SetValue(level);
        ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
        world.StepFrames(1);
    }
    // Both lookups are dereferenced directly, so call these two helpers only after StartScene has
    // loaded the scene.
    Battlefield& battlefield() { return *world.engine().FindObjectOfType<Battlefield>(); }
    ThemeChanger& themes() { return *world.engine().FindObjectOfType<ThemeChanger>(); }
    /// The label of the level view inside a phase panel ("BeforeBattleOnlyPanel", ...).
    std::string LevelLabel(const std::string& panel) {
        // The before-battle and during-battle panels hold a level view each, so the name of the
        // view's direct parent tells them apart. Moving a label deeper inside its panel would
        // break this match.
        for (LevelTextView* view : world.engine().FindObjectsOfType<LevelTextView>())
            if (view->transform()->parent()->gameObject()->GetName() == panel) return view->LevelText->text();
        ADD_FAILURE() << "no level label in " << panel;
        return {};
    }
};

// The expected index is level / 2, modulo the four themes: level 5 gives 2 (Snow), level 6 gives 3
// (Ashlands), and level 8 gives 4, which wraps to 0 (Meadow).
TEST_F(MainScreenTest, TheThemeChangesEveryTwoLevelsAndCyclesThroughTheFour) {
    struct Case {
        int level;
        const char* theme;
    };
    // A negative stored level (a damaged store) reads as 0, with one log line, and shows the first theme.
    for (const Case& c : {Case{0, "Meadow"}, Case{1, "Meadow"}, Case{2, "Desert"}, Case{5, "Snow"},
                          Case{6, "Ashlands"}, Case{8, "Meadow"}, Case{-3, "Meadow"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        StartScene(c.level);
        // The negative level logs a problem line that TearDown would report as a failure. This
        // branch therefore checks for that line, reports other problems itself, and only then
        // clears the log.
        if (c.level < 0) {
            bool told = false;
            for (const std::string& line : world.logLines()) {
                const bool clamped =
                    line.find("stored \"BattlefieldLevel\" is -3, outside 0 to") != std::string::npos;
                // Once set, `told` stays true, so the order of the log lines does not matter.
                told = told || clamped;
                if (!clamped && (line.rfind("error:", 0) == 0 || line.rfind("warning:", 0) == 0))
                    ADD_FAILURE() << "logged " << line;
            }
            EXPECT_TRUE(told);
            // Clearing is what keeps the expected line from reaching TearDown. It would drop
            // unexpected lines too, which is why the loop above has already reported them.
            world.ClearLog();
        }
        // CurrentBG refers to the copy placed in the scene, not to the entry in BGs, hence the
        // "(Clone)" suffix in the name check.
        GameObject* shown = themes().CurrentBG.Get();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetName(), std::string(c.theme) + "(Clone)");
        // Its sky is the camera's clear colour.
        EXPECT_EQ(Camera::main()->backgroundColor, shown->GetComponent<BG>()->skyColor());
    }
}

TEST_F(MainScreenTest, EveryThemeHasASkyAndAGroundOfItsOwn) {
    StartScene(0);
    const std::vector<Ref<GameObject>>& list = themes().BGs;
    ASSERT_EQ(list.size(), 4u);
    // Reads the ground colour from the theme's child named "Field". The results of Find and
    // GetComponent are used unchecked, so a theme in the list needs that child with a MeshRenderer
    // on it.
    auto field = [](GameObject* theme) {
        return theme->transform()->Find("Field")->GetComponent<MeshRenderer>()->color;
    };
    // Starting j at i + 1 compares each pair once and no theme with itself: four themes give six
    // pairs.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j) {
            EXPECT_NE(list[i]->GetComponent<BG>()->skyColor(), list[j]->GetComponent<BG>()->skyColor())
                << i << ", " << j;
            EXPECT_NE(field(list[i].Get()), field(list[j].Get())) << i << ", " << j;
        }
}

TEST_F(MainScreenTest, AReloadOfTheSameLevelReplacesTheThemeWithAFreshCopyOfIt) {
    StartScene(3);
    // A Ref tests false once its object is destroyed, so it can be checked after the reload, when
    // a raw pointer would dangle.
    Ref<GameObject> first = themes().CurrentBG;
    battlefield().LoadNewBattle();
    world.StepFrames(1);
    ASSERT_TRUE(themes().CurrentBG);
    EXPECT_FALSE(first) << "the old copy is destroyed";
    EXPECT_EQ(themes().CurrentBG->GetName(), "Desert(Clone)");
    // A count of one shows that the reload leaves no second background behind. Level 3 stays on
    // index 3 / 2 = 1, so the name alone could not tell the old copy from the new one.
    EXPECT_EQ(world.engine().FindObjectsOfType<BG>().size(), 1u);
}

// ThemeIndexFor needs no scene, so the edge cases run without the fixture. A count of 0 must not
// reach the modulo. With three themes, level 5 gives 5 / 2 = 2, and level 6 gives 3, which wraps
// to 0.
TEST(ThemeIndex, EmptyListsAndNegativeLevelsPickTheFirstTheme) {
    EXPECT_EQ(ThemeChanger::ThemeIndexFor(7, 0), 0);
    EXPECT_EQ(ThemeChanger::ThemeIndexFor(-1, 3), 0);
    EXPECT_EQ(ThemeChanger::ThemeIndexFor(5, 3), 2);
    EXPECT_EQ(ThemeChanger::ThemeIndexFor(6, 3), 0);
}

TEST_F(MainScreenTest, TheLevelLabelShowsTheStoredLevelInBothPhases) {
    StartScene(0);
    EXPECT_EQ(LevelLabel("BeforeBattleOnlyPanel"), "LEVEL 0");
    battlefield().StartBattle();
    world.StepFrames(1);
    EXPECT_EQ(LevelLabel("DuringBattleOnlyPanel"), "LEVEL 0");

    // Reloading the scene brings back the before-battle panel, now with the new stored level.
    StartScene(7);
    EXPECT_EQ(LevelLabel("BeforeBattleOnlyPanel"), "LEVEL 7");
}

TEST_F(MainScreenTest, TheFirstBattleAfterLaunchShowsBothCountsAndEvenOdds) {
    StartScene(0);
    battlefield().StartBattle();
    world.StepFrames(1);
    BattleStatsView* stats = world.engine().FindObjectOfType<BattleStatsView>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->PlayerUnitsCount->text(), "1");
    EXPECT_EQ(stats->EnemyUnitsCount->text(), "1");
    EXPECT_FLOAT_EQ(stats->OddsSlider->value(), 0.5f);
}

TEST_F(MainScreenTest, TheProgressionStripGathersItsEntriesAndColoursThemByState) {
    StartScene(0);
    // Passing true includes inactive objects. The strip starts inactive in the scene, so a plain
    // search could miss it.
    ProgressionPanel* strip = world.engine().FindObjectOfType<ProgressionPanel>(true);
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->gameObject()->activeInHierarchy()) << "nothing drives it yet";
    // The entries are counted only after the strip has been switched on.
    strip->gameObject()->SetActive(true);
    ASSERT_EQ(strip->Entries().size(), 5u);
    for (size_t i = 0; i < strip->Entries().size(); ++i)
        EXPECT_EQ(strip->Entries()[i]->Level(), static_cast<int>(i)) << "in hierarchy order";
    ProgressionPanelEntry* entry = strip->Entries()[0].Get();
    const generated::Colors& colors = Const::Colors();
    struct Case {
        ProgressionPanelEntryState state;
        Color colour;
    };
    // One entry goes through the states in turn, so each SetState must replace the previous
    // colour. The cast 7 stands for an unexpected state value, which must fall back to the
    // inactive colour.
    for (const Case& c :
         {Case{ProgressionPanelEntryState::CURRENT, colors.progressionPanelCurrent},
          Case{ProgressionPanelEntryState::ACTIVE, colors.progressionPanelActive},
          Case{ProgressionPanelEntryState::INACTIVE, colors.progressionPanelInactive},
          Case{static_cast<ProgressionPanelEntryState>(7), colors.progressionPanelInactive}}) {
        entry->SetState(c.state);
        EXPECT_EQ(entry->square->color(), c.colour) << static_cast<int>(c.state);
    }
}

} // namespace
} // namespace ostrel
