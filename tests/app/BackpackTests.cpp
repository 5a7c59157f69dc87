// The backpack on the shipped main scene, used with the mouse: the bag button, taps on squads to
// store them, taps on entries to bring them back, its refusals, and what survives a restart.
#include "app/ArmyScene.h"
#include "army/Inventory.h"
#include "army/InventoryItemUI.h"
#include "battle/UnitData.h"
#include "battle/ViewSwitcher.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ostrel {
namespace {

using test::ArmySceneTest;

// Drives the backpack through queued mouse and key input and reads the outcome from the board's
// layout text, the entries' widgets and the keys in the player's store. A test opens the panel
// first; after that a tap on a slot stores its squad and a tap on an entry brings it back. State
// that a scene should load with has to be written before Restart(), and object pointers taken
// before a restart belong to the old scene and must be looked up again.
class BackpackTest : public ArmySceneTest {
protected:
    void SetUp() override {
        // The base call marks the tutorial as finished, which has to be in place before the scene
        // loads so that the bag button is shown.
        ArmySceneTest::SetUp();
        StartScene();
    }
    Inventory& inventory() { return *world.engine().FindObjectOfType<Inventory>(); }
    // Looked up anew on each call, so it stays usable after Restart(). The index is not checked.
    InventoryItemUI* Entry(int i) { return inventory().Items[static_cast<size_t>(i)].Get(); }
    /// Where entry `i` shows once the panel is open.
    glm::vec2 EntryAt(int i) { return CentreOf(Entry(i)); }
    // The bag button toggles, so calling this with the panel already open would close it and fail
    // the assertion. A failed ASSERT here leaves only this helper; the calling test runs on.
    void OpenBackpack() {
        Click(BagButton());
        world.StepSeconds(1.2);
        ASSERT_TRUE(inventory().IsInventoryShown);
    }
    void Tap(int slot) { Click(ScreenOf(PlayerSlot(slot))); }
    std::string Caption(int i) { return Entry(i)->LevelText->text(); }
    /// The scene object at `path` ("Root/Child/..."), found even while inactive.
    GameObject* Find(const std::string& path) {
        // The root's name is compared together with its slash, so a root "Main" does not match
        // "MainCanvas/TopBar". For root "MainCanvas" the first 11 characters are cut off and
        // "TopBar" is searched below it.
        for (GameObject* root : world.engine().activeScene().GetRootGameObjects())
            if (path.rfind(root->GetName() + "/", 0) == 0)
                if (Transform* found = root->transform()->Find(path.substr(root->GetName().size() + 1)))
                    return found->gameObject();
        // Also the result for a path that names a root alone, since it has no slash to match.
        return nullptr;
    }
};

TEST_F(BackpackTest, AStoredSquadLeavesTheBoardAndComesBackAfterARestart) {
    // Slot 3 is deliberately not the first free one: the squad later returns to slot 1, which
    // shows that its old place is not remembered. Level 2 counts from zero and is captioned "Level
    // 3".
    playerBoard().SpawnSquad(UnitType::Archer, 2, PlayerSlot(3), true);
    OpenBackpack();
    Tap(3);
    world.StepFrames(1);
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0");
    // The slot's own record has to go as well, or a restart would bring the squad back on the
    // board while the backpack also holds it.
    EXPECT_EQ(Stored(3), "empty");
    ASSERT_TRUE(Entry(0)->IsSaved());
    EXPECT_TRUE(Entry(0)->gameObject()->activeSelf());
    EXPECT_EQ(Caption(0), "Level 3");
    // The default of -1 tells a missing key from a unit type whose value is 0.
    EXPECT_EQ(PlayerPrefs::GetInt("BackPackEntry_Type_0", -1), static_cast<int>(UnitType::Archer));

    // From here on the entry's state can only come from the store, because the scene's objects are
    // new.
    Restart();
    ASSERT_TRUE(Entry(0)->gameObject()->activeSelf());
    EXPECT_EQ(Caption(0), "Level 3");
    EXPECT_EQ(Entry(0)->Icon->sprite.Get(), cards().GetUnit(UnitType::Archer)->UnitData->Sprite.Get());
    EXPECT_FALSE(Entry(1)->gameObject()->activeSelf()) << "empty entries are hidden";
    OpenBackpack();
    Click(EntryAt(0));
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0, 1:Archer 2");
    EXPECT_EQ(Stored(1), "Archer 2");
    EXPECT_FALSE(Entry(0)->IsSaved());
    EXPECT_FALSE(Entry(0)->gameObject()->activeSelf());
    // Type and level stay behind in the store, so they mean something only while the entry's saved
    // flag is set.
    EXPECT_EQ(PlayerPrefs::GetInt("BackPackEntry_Level_0", -1), 2) << "only the flag is cleared";
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The starting board holds a single infantry, so the first tap already meets the limit. The
// refusal shows as a log line, with board and entry unchanged.
TEST_F(BackpackTest, TheLastSquadOnTheBoardStays) {
    OpenBackpack();
    Tap(0);
    EXPECT_TRUE(world.Logged("You can't hide your last unit"));
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0");
    EXPECT_FALSE(Entry(0)->IsSaved());
}

TEST_F(BackpackTest, AFullBackpackTakesNoMoreAndAFullBoardGivesNothingBack) {
    // Six saved entries fill the backpack. They are written straight to the store, and the restart
    // below loads them into the scene.
    for (int i = 0; i < 6; ++i) {
        PlayerPrefs::SetInt("BackPackEntry_Saved_" + std::to_string(i), 1);
        PlayerPrefs::SetInt("BackPackEntry_Type_" + std::to_string(i), static_cast<int>(UnitType::Guard));
    }
    Restart();
    // A second squad is needed so that the tap is not a request to store the last one, which is
    // refused for another reason.
    playerBoard().SpawnSquad(UnitType::Archer, 0, PlayerSlot(1), true);
    OpenBackpack();
    Tap(1);
    EXPECT_TRUE(world.Logged("Your barracks are full"));
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0, 1:Archer 0");

    // With no slot given, the board picks a free one itself; the loop ends once none is left.
    while (playerBoard().GetFreeSlot())
        playerBoard().SpawnSquad(UnitType::Infantry, 0, nullptr, true);
    Click(EntryAt(4));
    EXPECT_TRUE(world.Logged("Board is full!"));
    EXPECT_TRUE(Entry(4)->IsSaved());
    EXPECT_TRUE(Entry(4)->gameObject()->activeSelf());
}

// Entries and squads react differently in the two views, so the same gestures are tried in the
// battlefield view, in the backpack view and after leaving it.
TEST_F(BackpackTest, TheBattlefieldViewIgnoresEntriesAndTheBackpackViewDrags) {
    playerBoard().SpawnSquad(UnitType::Archer, 0, PlayerSlot(1), true);
    PlayerPrefs::SetInt("BackPackEntry_Saved_0", 1);
    // The archer has to survive this restart too, which relies on its spawn having been written to
    // the store.
    Restart();
    // Called directly, since the panel is closed and the mouse could not reach the entry; the
    // handler itself has to turn the tap down.
    Entry(0)->OnClicked();
    EXPECT_TRUE(Entry(0)->IsSaved()) << "taps count only in the backpack view";
    Tap(1);
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0, 1:Archer 0") << "no squad is stored outside it";

    OpenBackpack();
    DragSlot(1, 4);
    world.StepFrames(1);
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0, 1:Archer 0")
        << "no drag in the backpack view, and the release over an empty slot stores nothing";
    // A selection left over from the ignored drag could otherwise leak into the next one.
    EXPECT_EQ(dragDrop().SelectedSquad(), nullptr);
    Click(BagButton());
    world.StepSeconds(1.2);
    EXPECT_FALSE(inventory().IsInventoryShown);
    DragSlot(0, 4);
    EXPECT_EQ(Layout(playerBoard()), "1:Archer 0, 4:Infantry 0") << "dragging is back";
}

// The way out of the backpack view: the back key or the panel's close button, besides the bag
// button. The top labels give way to the enemy squads the backpack's camera brings up behind them.
TEST_F(BackpackTest, TheBackKeyAndTheCloseButtonLeaveTheBackpackView) {
    // Both objects are fetched once and kept, which works because this test never restarts the
    // scene. Checking activeInHierarchy also notices when a parent was hidden instead of the
    // object itself.
    GameObject* level = Find("MainCanvas/BeforeBattleOnlyPanel/LevelTextView");
    GameObject* money = Find("MainCanvas/TopBar");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(money, nullptr);
    OpenBackpack();
    EXPECT_FALSE(level->activeInHierarchy());
    EXPECT_FALSE(money->activeInHierarchy());
    // Press and release are queued in different frames, so the press is seen as a key going down
    // before it comes up.
    Input::QueueKey(KeyCode::Escape, true);
    world.StepFrames(1);
    Input::QueueKey(KeyCode::Escape, false);
    world.StepSeconds(1.2);
    EXPECT_FALSE(inventory().IsInventoryShown) << "the back key leaves";
    EXPECT_TRUE(level->activeInHierarchy());
    EXPECT_TRUE(money->activeInHierarchy());
    // The second press arrives with the panel closed and must do nothing: the back key only
    // leaves, unlike the bag button, which toggles.
    Input::QueueKey(KeyCode::Escape, true);
    world.StepFrames(1);
    Input::QueueKey(KeyCode::Escape, false);
    EXPECT_FALSE(inventory().IsInventoryShown) << "and does not open it again";

    OpenBackpack();
    Click(CentreOf("CloseButton"));
    world.StepSeconds(1.2);
    EXPECT_FALSE(inventory().IsInventoryShown) << "the close button leaves";
    DragSlot(0, 4);
    EXPECT_EQ(Layout(playerBoard()), "4:Infantry 0") << "and dragging is back";
}

// The bottom buttons come back from the backpack at their screen-shape factor, not at 1.
TEST_F(BackpackTest, TheBottomPanelKeepsItsScreenShapeFactorAfterAVisit) {
    struct Case {
        int width, height;
        float factor;
    };
    // Width over height decides the factor: 720/960 = 0.75 gives 0.85, a square gives 0.8 and
    // 540/960 = 0.5625 keeps full size.
    for (const Case& c : {Case{720, 960, 0.85f}, Case{960, 960, 0.8f}, Case{540, 960, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The size is set before the restart so that the scene starts up in this shape.
        Screen::SetSize(c.width, c.height);
        Restart();
        GameObject* bottom = Find("MainCanvas/BeforeBattleOnlyPanel/BottomPanel");
        ASSERT_NE(bottom, nullptr);
        world.StepFrames(1);
        ASSERT_NEAR(bottom->transform()->localScale().x, c.factor, 1e-4f) << "at start";
        // Two visits reveal a factor that builds up: applied twice, 0.85 would become 0.7225.
        for (int visit = 0; visit < 2; ++visit) {
            OpenBackpack();
            Click(CentreOf("CloseButton"));
            world.StepSeconds(1.2);
            EXPECT_NEAR(bottom->transform()->localScale().x, c.factor, 1e-4f) << "after visit " << visit + 1;
        }
    }
    Screen::SetSize(540, 960);
}

} // namespace
} // namespace ostrel
