// Dragging squads on the shipped main scene with the mouse: moves, merges, drops that change
// nothing, the lifted look and the highlights, and the times when nothing may be dragged.
#include "app/ArmyScene.h"
#include "army/Controls.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/input/Touch.h"
#include "platform/physics/Collider.h"

namespace ostrel {
namespace {

using test::ArmySceneTest;

class UnitDragDropTest : public ArmySceneTest {
protected:
    void SetUp() override {
        ArmySceneTest::SetUp();
        StartScene();
        dragDrop().UnitMergedEvent.Add([this] { ++merges; });
    }
    Squad* Place(int slot, UnitType kind, int level) {
        return playerBoard().SpawnSquad(kind, level, PlayerSlot(slot), true);
    }
    /// Presses on a slot's squad and moves over `over`, without letting go.
    void Hold(int slot, glm::vec2 over) {
        Input::QueueMouseMove(ScreenOf(PlayerSlot(slot)));
        Input::QueueMouseButton(0, true);
        world.StepFrames(1);
        Input::QueueMouseMove(over);
        world.StepFrames(1);
    }
    bool Highlighted(Slot* slot) { return slot->Highlight->activeSelf(); }
    static size_t FailSounds() {
        return AudioSystem::Get().headless()->Count(AudioRecordKind::PlayOneShot, "PurchaseFail");
    }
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

// A drop on a squad it cannot merge with: a short "no" over the partner (the failure sound, the
// squad wagging sideways, its collider off), then home, nothing changed.
TEST_F(UnitDragDropTest, DropsOnASquadItCannotMergeWithNudgeThenGoHome) {
    struct Case {
        const char* what;
        UnitType kind;
        int level;
    };
    const Case cases[] = {{"another kind", UnitType::Archer, 0},
                          {"another level", UnitType::Infantry, 1},
                          {"both at MaxLevel", UnitType::Infantry, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playerBoard().ClearSlots();
        world.StepFrames(1);
        Place(0, UnitType::Infantry, c.level == 8 ? 8 : 0);
        Squad* dragged = Place(1, c.kind, c.level);
        std::string layout = Layout(playerBoard());
        const size_t sounds = FailSounds();
        DragSlot(1, 0);
        EXPECT_EQ(Layout(playerBoard()), layout) << "no swap, no merge";
        EXPECT_EQ(dragDrop().NudgedSquad(), dragged);
        EXPECT_EQ(FailSounds(), sounds + 1) << "the failure sound";
        EXPECT_EQ(dragged->transform()->localScale().x, 1.0f) << "put down at once";
        EXPECT_FALSE(dragged->Trigger()->enabled()) << "not to be picked up while it wags";
        float swing = 0;
        const glm::vec3 over = dragged->transform()->position();
        for (int frame = 0; frame < 30; ++frame) {
            world.StepFrames(1);
            swing = std::max(swing, std::abs(dragged->transform()->position().x - over.x));
        }
        EXPECT_GT(swing, 0.1f) << "a visible wag";
        EXPECT_EQ(dragDrop().NudgedSquad(), nullptr);
        EXPECT_EQ(dragged->transform()->position(), PlayerSlot(1)->transform()->position()) << "home";
        EXPECT_TRUE(dragged->Trigger()->enabled());
        EXPECT_EQ(Layout(playerBoard()), layout);
    }
    EXPECT_EQ(merges, 0);
}

// The battle button finishes a nudge: the squad fights from its own slot.
TEST_F(UnitDragDropTest, TheBattleButtonSendsANudgedSquadHomeAtOnce) {
    Squad* dragged = Place(1, UnitType::Archer, 0);
    DragSlot(1, 0);
    ASSERT_EQ(dragDrop().NudgedSquad(), dragged);
    battlefield().StartBattle();
    EXPECT_EQ(dragDrop().NudgedSquad(), nullptr);
    EXPECT_EQ(dragged->transform()->position(), PlayerSlot(1)->transform()->position());
    EXPECT_TRUE(dragged->Trigger()->enabled());
}

TEST_F(UnitDragDropTest, DropOnAnEmptySlotMovesAndOnItsOwnSlotOrOffTheBoardGoesHome) {
    Squad* squad = PlayerSlot(0)->AssignedSquad();
    DragSlot(0, 4);
    EXPECT_EQ(Layout(playerBoard()), "4:Infantry 0");
    EXPECT_EQ(Stored(0), "empty");
    EXPECT_EQ(Stored(4), "Infantry 0");
    EXPECT_EQ(squad->transform()->position(), PlayerSlot(4)->transform()->position());
    DragSlot(4, 4);
    Drag(ScreenOf(PlayerSlot(4)), ScreenOf(glm::vec3(6.5f, 0, 0))); // the field's edge, no slot
    Drag(ScreenOf(PlayerSlot(4)), ScreenOf(EnemySlot(0)));          // the enemy's side
    EXPECT_EQ(Layout(playerBoard()), "4:Infantry 0");
    EXPECT_EQ(squad->transform()->position(), PlayerSlot(4)->transform()->position());
    EXPECT_EQ(Stored(4), "Infantry 0");
    EXPECT_EQ(dragDrop().NudgedSquad(), nullptr) << "no partner refused, no nudge";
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

// A dialog that opens under a held squad, or a load of the battle, puts it down: home, at scale 1,
// its collider on, its partners no longer lit.
TEST_F(UnitDragDropTest, ADialogOrABattleLoadPutsAHeldSquadDown) {
    for (const char* what : {"a load", "a dialog"}) {
        SCOPED_TRACE(what);
        playerBoard().ClearSlots();
        world.StepFrames(1);
        Place(0, UnitType::Infantry, 0);
        Place(3, UnitType::Infantry, 0);
        Squad* held = PlayerSlot(0)->AssignedSquad();
        Hold(0, ScreenOf(PlayerSlot(4)));
        ASSERT_EQ(dragDrop().SelectedSquad(), held);
        ASSERT_TRUE(Highlighted(PlayerSlot(3)));
        if (std::string(what) == "a dialog") {
            Storage::Money.SetValue(10);
            spawner().OnBuyUnitClicked(false);
        } else {
            battlefield().LoadNewBattle();
        }
        world.StepFrames(1);
        EXPECT_EQ(dragDrop().SelectedSquad(), nullptr);
        EXPECT_FALSE(Highlighted(PlayerSlot(3)));
        Squad* home = PlayerSlot(0)->AssignedSquad(); // the load built the board anew
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->transform()->localScale().x, 1.0f);
        EXPECT_TRUE(home->Trigger()->enabled());
        EXPECT_EQ(home->transform()->position(), PlayerSlot(0)->transform()->position());
        Input::QueueMouseButton(0, false);
        world.StepFrames(1);
        EXPECT_EQ(Layout(playerBoard()).substr(0, 13), "0:Infantry 0,") << "the release moved nothing";
    }
}

// One owner of a squad's scale at a time. A merge into a squad still growing from its purchase
// finishes the growth and swells from 1, never through a negative size; a squad lifted while it
// swells stays lifted, and is 1 again when dropped.
TEST_F(UnitDragDropTest, TheDragAndTheSwellTakeTheScaleFromTheGrowth) {
    spawner().FinalizeUnitPurchase(cards().GetSquad(UnitType::Infantry), true);
    Squad* growing = spawner().LastSpawnedSquad();
    ASSERT_NE(growing, nullptr);
    const int target = growing->Slot()->Id;
    world.StepSeconds(0.3); // the orb is on its way, the squad not yet grown
    ASSERT_LT(growing->transform()->localScale().x, 0.5f);
    DragSlot(0, target);
    ASSERT_EQ(growing->Level(), 1) << Layout(playerBoard());
    float lowest = 10, highest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        lowest = std::min(lowest, growing->transform()->localScale().x);
        highest = std::max(highest, growing->transform()->localScale().x);
        world.StepFrames(1);
    }
    EXPECT_GT(lowest, 0.5f) << "the swell starts from the grown size";
    EXPECT_GT(highest, 1.1f) << "and swells";
    EXPECT_EQ(growing->transform()->localScale().x, 1.0f) << "the orb's landing changes nothing";

    Place(4, UnitType::Infantry, 1);
    DragSlot(4, target); // a second merge starts a swell ...
    Squad* swelling = PlayerSlot(target)->AssignedSquad();
    ASSERT_EQ(swelling->Level(), 2);
    Hold(target, ScreenOf(PlayerSlot(7))); // ... and the squad is lifted at once
    for (int frame = 0; frame < 30; ++frame) {
        world.StepFrames(1);
        ASSERT_NEAR(swelling->transform()->localScale().x, 1.2f, 1e-6f) << "frame " << frame;
    }
    Input::QueueMouseButton(0, false);
    world.StepFrames(30);
    EXPECT_EQ(swelling->transform()->localScale().x, 1.0f);
}

} // namespace
} // namespace ostrel
