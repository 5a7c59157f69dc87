// Dragging squads on the shipped main scene with the mouse: moves, merges, drops that change
// nothing, the lifted look and the highlights, and the times when nothing may be dragged.
#include "app/ArmyScene.h"
#include "army/Controls.h"
#include "platform/core/GameObject.h"
#include "platform/input/Touch.h"
#include "platform/physics/Collider.h"

namespace ostrel {
namespace {

using test::ArmySceneTest;

// Tests start on the running main scene, whose fresh board holds one starter squad: Infantry,
// level 0, on slot 0. Tests that read slot 0 without placing anything there rely on it.
class UnitDragDropTest : public ArmySceneTest {
protected:
    void SetUp() override {
        ArmySceneTest::SetUp();
        StartScene();
        dragDrop().UnitMergedEvent.Add([this] { ++merges; });
    }
    // Gives null when the slot is already taken, so a test that wants its own squad on slot 0 has
    // to clear the starter away first.
    Squad* Place(int slot, UnitType kind, int level) {
        return playerBoard().SpawnSquad(kind, level, PlayerSlot(slot), true);
    }
    /// Presses on a slot's squad and moves over `over`, without letting go.
    void Hold(int slot, glm::vec2 over) {
        // The press gets a frame of its own while the pointer is still on the slot; the move then
        // arrives with the button down and counts as a drag. The caller has to queue the release,
        // or the button stays pressed for the next step of the test.
        Input::QueueMouseMove(ScreenOf(PlayerSlot(slot)));
        Input::QueueMouseButton(0, true);
        world.StepFrames(1);
        Input::QueueMouseMove(over);
        world.StepFrames(1);
    }
    bool Highlighted(Slot* slot) { return slot->Highlight->activeSelf(); }
    int merges = 0;
};

TEST_F(UnitDragDropTest, TwoEqualSquadsMergeIntoOneOfTheNextLevel) {
    // The starter on slot 0 is the other half of the pair, as it has the same kind and level.
    // Dragging slot 1 onto slot 0 leaves the merged squad on the target slot.
    Squad* dragged = Place(1, UnitType::Infantry, 0);
    ASSERT_NE(dragged, nullptr);
    DragSlot(1, 0);
    world.StepFrames(1);
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 1");
    EXPECT_EQ(Stored(0), "Infantry 1");
    EXPECT_EQ(Stored(1), "empty");
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(PlayerSlot(0)->AssignedSquad()->Units().size(), 2u) << "level 1 holds two units";
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(UnitDragDropTest, DropsThatChangeNothing) {
    struct Case {
        const char* what;
        UnitType kind;
        int level;
    };
    const Case cases[] = {{"another kind", UnitType::Archer, 0},
                          {"another level", UnitType::Infantry, 1},
                          {"both at MaxLevel", UnitType::Infantry, 8}};
    for (const Case& c : cases) {
        // The starter, or the squads of the case before, still stand on slots 0 and 1, and
        // spawning on an occupied slot is refused.
        playerBoard().ClearSlots();
        world.StepFrames(1);
        // For the level 8 case the target must be at 8 too. With a target at 0 the drop would
        // already fail for unequal levels, and the top level would go untested.
        Place(0, UnitType::Infantry, c.level == 8 ? 8 : 0);
        Squad* dragged = Place(1, c.kind, c.level);
        std::string layout = Layout(playerBoard());
        DragSlot(1, 0);
        world.StepFrames(1);
        EXPECT_EQ(Layout(playerBoard()), layout) << c.what << ": no swap, no merge";
        // A refused drop has to undo the whole lift: place, scale and the trigger that is off
        // while a squad is held.
        EXPECT_EQ(dragged->transform()->position(), PlayerSlot(1)->transform()->position()) << c.what;
        EXPECT_EQ(dragged->transform()->localScale().x, 1.0f) << c.what;
        EXPECT_TRUE(dragged->Trigger()->enabled()) << c.what;
    }
    EXPECT_EQ(merges, 0);
}

TEST_F(UnitDragDropTest, DropOnAnEmptySlotMovesAndOnItsOwnSlotOrOffTheBoardGoesHome) {
    Squad* squad = PlayerSlot(0)->AssignedSquad();
    DragSlot(0, 4);
    EXPECT_EQ(Layout(playerBoard()), "4:Infantry 0");
    EXPECT_EQ(Stored(0), "empty");
    EXPECT_EQ(Stored(4), "Infantry 0");
    EXPECT_EQ(squad->transform()->position(), PlayerSlot(4)->transform()->position());
    // Three drops in a row that must each bring the squad home. Each starts at slot 4, so a squad
    // left elsewhere by one drop would be missing for the next and show up in the checks below.
    DragSlot(4, 4);
    Drag(ScreenOf(PlayerSlot(4)), ScreenOf(glm::vec3(6.5f, 0, 0))); // the field's edge, no slot
    Drag(ScreenOf(PlayerSlot(4)), ScreenOf(EnemySlot(0)));          // the enemy's side
    EXPECT_EQ(Layout(playerBoard()), "4:Infantry 0");
    EXPECT_EQ(squad->transform()->position(), PlayerSlot(4)->transform()->position());
    EXPECT_EQ(Stored(4), "Infantry 0");
}

TEST_F(UnitDragDropTest, AHeldSquadIsLiftedAndItsPartnersLightUp) {
    // Only slot 3 matches the starter in both kind and level. Slot 4 differs in level and slot 5
    // in kind, so each rules out one half of the rule.
    Place(3, UnitType::Infantry, 0);
    Place(4, UnitType::Infantry, 1);
    Place(5, UnitType::Archer, 0);
    Squad* held = PlayerSlot(0)->AssignedSquad();
    // The button stays down through the checks below, because the lifted look and the highlights
    // last only until the release.
    Hold(0, ScreenOf(glm::vec3(0, 0, -8.9f)));
    EXPECT_EQ(dragDrop().SelectedSquad(), held);
    EXPECT_NEAR(held->transform()->localScale().x, 1.2f, 1e-6f);
    EXPECT_FALSE(held->Trigger()->enabled());
    EXPECT_NEAR(held->transform()->position().z, -8.9f, 0.05f) << "on the ground under the pointer";
    EXPECT_TRUE(Highlighted(PlayerSlot(3)));
    EXPECT_FALSE(Highlighted(PlayerSlot(4)));
    EXPECT_FALSE(Highlighted(PlayerSlot(5)));
    // The held squad's own slot stays dark, although its kind and level trivially match.
    EXPECT_FALSE(Highlighted(PlayerSlot(0)));
    Input::QueueMouseButton(0, false);
    world.StepFrames(1);
    EXPECT_FALSE(Highlighted(PlayerSlot(3)));
}

TEST_F(UnitDragDropTest, EnemySquadsAndSquadsDuringABattleOrADialogStayPut) {
    Squad* enemy = board(false).Slots().front()->AssignedSquad();
    ASSERT_NE(enemy, nullptr);
    Drag(ScreenOf(enemy->transform()->position()), ScreenOf(PlayerSlot(4)));
    EXPECT_EQ(dragDrop().SelectedSquad(), nullptr);
    EXPECT_EQ(enemy->Slot(), board(false).Slots().front());

    // An equal squad on the enemy's side is no partner: not lit, and the drop there changes nothing.
    Squad* twin = board(false).SpawnSquad(UnitType::Infantry, 0, EnemySlot(1), false);
    ASSERT_NE(twin, nullptr);
    Squad* mine = PlayerSlot(0)->AssignedSquad();
    // Kind and level are equal here, so the differing side alone makes the answer false.
    EXPECT_FALSE(UnitDragDrop::CanMerge(mine, twin));
    Hold(0, ScreenOf(EnemySlot(1)));
    EXPECT_FALSE(Highlighted(EnemySlot(1)));
    Input::QueueMouseButton(0, false);
    world.StepFrames(2);
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0");
    EXPECT_EQ(twin->Level(), 0);
    EXPECT_EQ(merges, 0);

    // Exactly the first unit's price, so the click below is accepted and opens the dialog that
    // should block dragging.
    Storage::Money.SetValue(10);
    spawner().OnBuyUnitClicked(false);
    world.StepFrames(1);
    ASSERT_TRUE(dialogs().AreThereActiveDialogs);
    Hold(0, ScreenOf(PlayerSlot(4)));
    EXPECT_EQ(dragDrop().SelectedSquad(), nullptr) << "a dialog is shown";
    Input::QueueMouseButton(0, false);
    world.StepFrames(1);
    // The dialog must be gone before the battle starts; otherwise it would be the cause of the
    // refused drag, and the last check would say nothing about battles.
    dialogs().ClearQueue();
    world.StepFrames(1);

    battlefield().StartBattle();
    Hold(0, ScreenOf(PlayerSlot(4)));
    EXPECT_EQ(dragDrop().SelectedSquad(), nullptr) << "the battle runs";
    Input::QueueMouseButton(0, false);
    world.StepFrames(1);
}

// The system cancels the finger that holds the squad.
TEST_F(UnitDragDropTest, ACancelledTouchPutsTheSquadBackOnItsOwnSlot) {
    Squad* squad = PlayerSlot(0)->AssignedSquad();
    glm::vec2 from = ScreenOf(PlayerSlot(0));
    glm::vec2 over = ScreenOf(PlayerSlot(4));
    // The three phases share finger id 1 and get a frame each, so the cancel ends the very drag
    // that the first touch began.
    Input::QueueTouch(1, TouchPhase::Began, from);
    world.StepFrames(1);
    Input::QueueTouch(1, TouchPhase::Moved, over);
    world.StepFrames(1);
    // Without this the test would also pass if the squad had never been picked up, since it would
    // still stand on slot 0.
    ASSERT_EQ(dragDrop().SelectedSquad(), squad);
    // Slot 4 is empty, so an ordinary release at this point would have moved the squad there.
    Input::QueueTouch(1, TouchPhase::Canceled, over);
    world.StepFrames(1);
    EXPECT_EQ(dragDrop().SelectedSquad(), nullptr);
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0") << "not dropped where the finger was";
    EXPECT_EQ(squad->transform()->position(), PlayerSlot(0)->transform()->position());
    EXPECT_EQ(squad->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(squad->Trigger()->enabled());
    EXPECT_FALSE(Highlighted(PlayerSlot(0)));
}

} // namespace
} // namespace ostrel
