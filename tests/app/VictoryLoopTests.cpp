// Won battles in the shipped main scene, as a player plays them: the battle button, the fight, the
// victory dialog after its delay with its two buttons, and on even levels the chest dialog behind it.
#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "app/ShippedGameTest.h"
#include "army/ArmyTypes.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/device/PublisherSdk.h"
#include "platform/input/Input.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/ui/Text.h"
#include "progression/CardsMgr.h"
#include "progression/FloatVariable.h"
#include "progression/OpenChestDialog.h"
#include "progression/ProgressionTypes.h"
#include "progression/VictoryDialog.h"
#include "shell/DialogMgr.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Button centres on the 540 x 960 screen (y from the bottom).
constexpr glm::vec2 kBattleButton{397, 116};
constexpr glm::vec2 kVictoryDouble{270, 430};
constexpr glm::vec2 kVictoryContinue{270, 310};
constexpr glm::vec2 kChestOpen{270, 330};
constexpr glm::vec2 kChestContinue{270, 190};

class MainSceneVictory : public test::ShippedGameTest {
protected:
    void TearDown() override {
        for (const std::string& line : world.logLines())
            EXPECT_TRUE(line.rfind("error:", 0) != 0 && line.rfind("warning:", 0) != 0) << line;
        ShippedGameTest::TearDown();
    }
    // The main scene at a stored level.
    void Start(int level) {
        Storage::BattlefieldLevel.SetValue(level);
        ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
        world.StepSeconds(0.5); // a button drops clicks in the first 0.2 s of the game
    }
    void Click(glm::vec2 at) {
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(0, true);
        Input::QueueMouseButton(0, false);
    }
    // Presses the battle button and plays until the victory dialog is made (null after 30 s).
    VictoryDialog* WinBattle() {
        Click(kBattleButton);
        for (int frame = 0; frame < 60 * 30; ++frame) {
            world.StepFrames(1);
            if (auto* dialog = world.engine().FindObjectOfType<VictoryDialog>()) return dialog;
        }
        return nullptr;
    }
    Battlefield& field() { return *world.engine().FindObjectOfType<Battlefield>(); }
    float Earned() { return field().MoneyEarnedThisBattle->Value(); }
    CardsMgr& cards() { return *CardsMgr::Instance(); }
};

TEST_F(MainSceneVictory, TheFirstBattleIsWonAndContinueLoadsTheNextLevel) {
    Start(0);
    const int before = Storage::Money.Value();
    VictoryDialog* dialog = WinBattle();
    ASSERT_NE(dialog, nullptr) << "no victory within 30 s of game time";
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 1);
    const float earned = Earned();
    EXPECT_GT(earned, 0);
    world.StepSeconds(1.0); // the entrance

    Click(kVictoryContinue);
    world.StepSeconds(3.0);
    EXPECT_EQ(world.engine().FindObjectOfType<VictoryDialog>(), nullptr) << "the dialog has gone";
    EXPECT_FALSE(field().BattleInProgress);
    EXPECT_EQ(Earned(), 0) << "the next battle is loaded";
    EXPECT_EQ(Storage::Money.Value(), before + static_cast<int>(earned)) << "the kill money only";
}

// The doubled reward is paid 0.2 s after the press, once: neither a second press nor Continue in
// that window pays again or loses it.
TEST_F(MainSceneVictory, TheDoubledRewardPaysTwiceTheEarningsOnce) {
    Start(0);
    const int before = Storage::Money.Value();
    ASSERT_NE(WinBattle(), nullptr);
    const float earned = Earned();
    world.StepSeconds(1.0);

    Click(kVictoryDouble);
    world.StepFrames(2);
    Click(kVictoryDouble);
    world.StepFrames(2);
    Click(kVictoryContinue);
    world.StepFrames(2); // 0.1 s after the press
    EXPECT_EQ(Storage::Money.Value(), before + static_cast<int>(earned)) << "not paid before 0.2 s";
    world.StepSeconds(0.2);
    EXPECT_EQ(Storage::Money.Value(), before + 3 * static_cast<int>(earned));
    world.StepSeconds(2.0);
    EXPECT_EQ(Storage::Money.Value(), before + 3 * static_cast<int>(earned)) << "paid once";
    EXPECT_EQ(world.engine().FindObjectOfType<VictoryDialog>(), nullptr);
    EXPECT_EQ(Earned(), 0) << "the next battle is loaded";
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 1);
}

// Level 1 won: the victory, then the granted card's chest over the next level's board; the chest
// opens, and its Continue leaves level 2 ready to fight.
TEST_F(MainSceneVictory, AnEvenLevelShowsTheChestAfterTheVictory) {
    Start(1);
    ASSERT_NE(WinBattle(), nullptr) << "no victory within 30 s of game time";
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 2);
    world.StepSeconds(1.0);
    DialogMgr& dialogs = *DialogMgr::Instance();
    ASSERT_EQ(dialogs.Queue().size(), 1u) << "the chest waits behind the victory";
    auto* chest = dynamic_cast<OpenChestDialog*>(dialogs.Queue().front());
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->CardName->text(), "Archer") << "the first chest is the archer";
    EXPECT_EQ(chest->IsDuplicateText->text(), "New Unit!");

    Click(kVictoryContinue);
    world.StepSeconds(1.0);
    EXPECT_EQ(dialogs.currentDialog.Get(), chest);
    EXPECT_FALSE(chest->BG1->activeSelf()) << "the light rays wait for the opening";
    Click(kChestOpen);
    world.StepSeconds(1.0);
    EXPECT_TRUE(chest->BG1->activeSelf());
    EXPECT_FALSE(chest->MainPanel->activeSelf());
    world.StepSeconds(1.5);
    Click(kChestContinue);
    world.StepSeconds(1.0);
    EXPECT_EQ(world.engine().FindObjectOfType<OpenChestDialog>(), nullptr) << "the chest has gone";
    EXPECT_FALSE(dialogs.AreThereActiveDialogs);
    EXPECT_FALSE(field().BattleInProgress);
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 2);
    EXPECT_EQ(Earned(), 0) << "level 2 is loaded, ready to fight";
    EXPECT_EQ(cards().GetCount(UnitType::Archer), 1) << "the card was granted once";
}

// The game ends in the pause between an even level's victory and its chest: the raised level and the
// card it owes were stored together, and the next start grants the card and shows it, once.
TEST_F(MainSceneVictory, ARestartBeforeTheChestStillGrantsItsCardOnce) {
    Start(1);
    Click(kBattleButton);
    for (int frame = 0; frame < 60 * 30 && (frame < 2 || field().BattleInProgress); ++frame)
        world.StepFrames(1);
    ASSERT_FALSE(field().BattleInProgress) << "no end within 30 s of game time";
    world.StepSeconds(0.5); // within the pause before the dialogs
    ASSERT_EQ(world.engine().FindObjectOfType<VictoryDialog>(), nullptr);
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 2);
    EXPECT_EQ(Storage::ChestCardOwed.Value(), 1);
    EXPECT_EQ(cards().GetCount(UnitType::Archer), 0);

    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch + 1) + " after the victory");
        StaticState::ResetAll();
        OpenStore();
        ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
        world.StepSeconds(0.5);
        EXPECT_EQ(cards().GetCount(UnitType::Archer), 1) << "granted at the next start, and only once";
        EXPECT_EQ(Storage::ChestCardOwed.Value(), 0);
        EXPECT_EQ(Storage::BattlefieldLevel.Value(), 2);
        auto* chest = world.engine().FindObjectOfType<OpenChestDialog>();
        ASSERT_EQ(chest != nullptr, launch == 0) << "the card is shown when it is granted";
        if (chest) {
            EXPECT_EQ(chest->CardName->text(), "Archer");
        }
    }
}

} // namespace
} // namespace ostrel
