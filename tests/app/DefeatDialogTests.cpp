// A lost battle on the shipped main scene: the pause, the reload of the same level, and the defeat
// dialog over the reloaded board with the battle's earnings and a hint that fits the board; its
// continue only covers the screen a moment.
#include <algorithm>

#include "app/ArmyScene.h"
#include "platform/ui/Text.h"
#include "progression/FloatVariable.h"
#include "progression/LevelFailedDialog.h"
#include "progression/Money.h"

namespace ostrel {
namespace {

using test::ArmySceneTest;

class DefeatDialogTest : public ArmySceneTest {
protected:
    LevelFailedDialog* Failed() { return world.engine().FindObjectOfType<LevelFailedDialog>(); }
    std::string Label(const char* path) {
        Transform* part = Failed()->transform()->Find(path);
        return part ? part->GetComponent<Text>()->text() : "(missing " + std::string(path) + ")";
    }
    /// Starts the battle, earns `earned` in it, and loses it.
    void Lose(int earned) {
        battlefield().StartBattle();
        Money::AddMoney(earned);
        battlefield().EndBattle(false);
    }
};

TEST_F(DefeatDialogTest, TheLostLevelComesBackUnderTheDialogWithTheEarningsAndAHintForTheBoard) {
    struct Case {
        const char* what;
        std::vector<std::pair<UnitType, int>> board;
        int money; // before the battle; the first purchase costs 10
        LevelFailedDialog::Hint hint;
    };
    const Case cases[] = {
        {"a pair to merge",
         {{UnitType::Infantry, 0}, {UnitType::Infantry, 0}},
         0,
         LevelFailedDialog::Hint::Merge},
        {"money and room", {{UnitType::Infantry, 0}}, 10, LevelFailedDialog::Hint::Buy},
        {"too little money",
         {{UnitType::Infantry, 0}, {UnitType::Infantry, 1}},
         0,
         LevelFailedDialog::Hint::Arrange},
        {"the pair before the purchase",
         {{UnitType::Archer, 2}, {UnitType::Archer, 2}},
         500,
         LevelFailedDialog::Hint::Merge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartScene();
        playerBoard().ClearSlots();
        playerBoard().SaveBoard();
        for (size_t i = 0; i < c.board.size(); ++i)
            playerBoard().SpawnSquad(c.board[i].first, c.board[i].second, PlayerSlot(static_cast<int>(i)),
                                     true);
        // The battle's 7 coins bring the balance to the case's money (a stored balance is never negative,
        // so "too little money" starts at 0 and ends at 7, still short of the first price).
        Storage::Money.SetValue(std::max(0, c.money - 7));
        const int level = Storage::BattlefieldLevel.Value();
        const std::string layout = Stored(0) + "/" + Stored(1);
        Lose(7);
        world.StepSeconds(1.4);
        EXPECT_EQ(Failed(), nullptr) << "the pause first";
        world.StepSeconds(0.2);
        ASSERT_NE(Failed(), nullptr);
        EXPECT_FALSE(battlefield().BattleInProgress);
        EXPECT_EQ(Storage::BattlefieldLevel.Value(), level) << "the same level";
        EXPECT_EQ(Stored(0) + "/" + Stored(1), layout) << "the army as it stood before the battle";
        EXPECT_EQ(battlefield().MoneyEarnedThisBattle->Value(), 0) << "the reloaded battle counts anew";
        EXPECT_EQ(Label("Main/Earned/Amount"), "7");
        EXPECT_EQ(Failed()->ShownHint(), c.hint);
        EXPECT_EQ(Label("Main/Hint"), Failed()->HintText(c.hint));
        EXPECT_FALSE(Label("Main/Hint").empty());
        dialogs().ClearQueue();
        Failed()->Hide(true);
    }
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(DefeatDialogTest, ContinueCoversTheScreenAndLoadsNothing) {
    StartScene();
    int loads = 0;
    battlefield().BattlefieldLoadedEvent.Add([&] { ++loads; });
    Lose(0);
    world.StepSeconds(1.5 + 0.5);
    ASSERT_NE(Failed(), nullptr);
    EXPECT_EQ(loads, 1) << "the battle cycle's own reload";
    Squad* squad = PlayerSlot(0)->AssignedSquad();
    ASSERT_NE(squad, nullptr);
    Click(CentreOf(Failed()->transform()->Find("Main/ContinueButton")));
    world.StepSeconds(1.5);
    EXPECT_EQ(Failed(), nullptr);
    EXPECT_FALSE(dialogs().AreThereActiveDialogs);
    EXPECT_EQ(loads, 1) << "continue loads nothing";
    EXPECT_EQ(PlayerSlot(0)->AssignedSquad(), squad) << "the same board";
    DragSlot(0, 4);
    EXPECT_EQ(Layout(playerBoard()), "4:Infantry 0") << "and the board takes drags again";
}

} // namespace
} // namespace ostrel
