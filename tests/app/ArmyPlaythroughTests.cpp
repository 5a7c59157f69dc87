// A returning player's turn between battles on the shipped main scene, played only with the mouse:
// two purchases through the card dialog, a merge by dragging, a squad put in the backpack and taken
// out again, then a battle that is won. Nothing may be logged as a warning or an error on the way.
#include "app/ArmyScene.h"
#include "army/ArmyRules.h"
#include "army/Inventory.h"
#include "army/InventoryItemUI.h"
#include "army/UnitBoughtDialog.h"
#include "platform/core/GameObject.h"
#include "progression/VictoryDialog.h"

namespace ostrel {
namespace {

using test::ArmySceneTest;

class ArmyPlaythroughTest : public ArmySceneTest {
protected:
    bool DialogOpen() { return dialogs().currentDialog.Get() != nullptr; }
    /// Buys with the buy button and closes the card with OK once it has grown; then waits for the orb.
    void BuyAndTakeIt() {
        Click(BuyButton());
        ASSERT_NE(dynamic_cast<UnitBoughtDialog*>(dialogs().currentDialog.Get()), nullptr);
        world.StepSeconds(1.3);
        Click(OkButton());
        world.StepSeconds(1.5);
        EXPECT_FALSE(DialogOpen());
    }
};

TEST_F(ArmyPlaythroughTest, BuyTwiceMergeStoreAndBringBackThenWin) {
    const ArmyRules& rules = ArmyRules::Get();
    Storage::Money.SetValue(rules.CostAfter(0) + rules.CostAfter(1)); // the first unit and the second
    StartScene();
    ASSERT_EQ(Layout(playerBoard()), "0:Infantry 0");

    BuyAndTakeIt();
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0, 1:Infantry 0") << "the first purchase is an infantry";
    DragSlot(1, 0);
    world.StepFrames(1);
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 1");

    BuyAndTakeIt();
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 1, 1:Archer 0") << "the second purchase is an archer";
    EXPECT_EQ(Storage::Money.Value(), 0);
    EXPECT_EQ(spawner().Cost(), rules.CostAfter(2));

    Inventory& backpack = *world.engine().FindObjectOfType<Inventory>();
    Click(BagButton());
    world.StepSeconds(1.2);
    ASSERT_TRUE(backpack.IsInventoryShown);
    Click(ScreenOf(PlayerSlot(1)));
    world.StepFrames(1);
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 1");
    ASSERT_TRUE(backpack.Items[0]->IsSaved());
    Click(CentreOf(backpack.Items[0].Get()));
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 1, 1:Archer 0");
    EXPECT_FALSE(backpack.Items[0]->IsSaved());
    Click(BagButton());
    world.StepSeconds(1.2);
    EXPECT_FALSE(backpack.IsInventoryShown);

    Click(BattleButton());
    ASSERT_TRUE(battlefield().BattleInProgress);
    VictoryDialog* victory = nullptr;
    for (int frame = 0; frame < 60 * 30 && !victory; ++frame) {
        world.StepFrames(1);
        victory = world.engine().FindObjectOfType<VictoryDialog>();
    }
    ASSERT_NE(victory, nullptr) << "no victory within 30 s of game time";
    world.StepSeconds(1);
    Click(CentreOf("ContinueButton"));
    world.StepSeconds(3);
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 1);
    EXPECT_EQ(Storage::Money.Value(), 10) << "the one enemy's kill money";
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 1, 1:Archer 0") << "the board as it stood before the battle";
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

} // namespace
} // namespace ostrel
