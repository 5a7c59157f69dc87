/*
 * Runs the battle cycle on a small test scene, from the first load through start, end, result and
 * dialogs to the next load, and checks what is announced, stored and shown at each step. Begin
 * starts the scene and subscribes to the cycle's events, which collect in one list whose order is
 * itself under test. Outcomes are forced by emptying a board or killing a side, and delays are
 * bracketed by stepping game time to just before and just after them. A stored level has to be set
 * before the scene starts, and removed units need one frame to go before they stop counting.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "army/GameplaySimulation.h"
#include "battle/BattlefieldView.h"
#include "battle/UnitBehavior.h"
#include "battle/ViewSwitcher.h"
#include "persistence/Storage.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/StaticState.h"
#include "progression/FloatVariable.h"
#include "progression/Money.h"
#include "progression/OpenChestDialog.h"
#include "progression/VictoryDialog.h"
#include "shell/AudioManager.h"
#include "shell/DialogMgr.h"
#include "shell/HapticsSystem.h"
#include "shell/HeadlessHapticsBackend.h"
#include "support/GameFixture.h"

namespace ostrel {
namespace {

using test::GameTest;

class BattlefieldTest : public GameTest {
protected:
    // The button event is static and can be subscribed to before any scene exists. The other
    // events belong to the battlefield object, so Begin can add them only once the scene has made
    // it.
    void SetUp() override {
        GameTest::SetUp();
        LoadGame();
        Battlefield::BattleButtonPressedEvent.Add([this] { events.push_back("button"); });
    }
    // The scene with its first load, and a log of the cycle's events from then on.
    void Begin() {
        StartScene();
        battlefield().BattlefieldLoadedEvent.Add([this] { events.push_back("loaded"); });
        battlefield().BattleStartedEvent.Add([this] { events.push_back("started"); });
        battlefield().BattleEndedEvent.Add([this](bool won) { events.push_back(won ? "won" : "lost"); });
    }
    // Empties one side's board and lets the squads go at the end of the frame.
    void EmptyBoard(bool player) {
        board(player).ClearSlots();
        // Squads cleared in this frame are still there until it ends, and a battle started before
        // then would find their units.
        world.StepFrames(1);
    }
    // Reads the whole file at each call, one JSON object per line, in the order reported. If the
    // file cannot be opened the list is empty.
    std::vector<std::string> PublisherLines() {
        std::vector<std::string> lines;
        std::ifstream in(PublisherSdk::EventsFile());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Holds what was played since the last ClearRecords, in order.
    std::vector<HapticPreset> Haptics() {
        std::vector<HapticPreset> presets;
        for (const HapticRecord& r : HapticsSystem::Get().headless()->records())
            presets.push_back(r.preset);
        return presets;
    }
    float Earned() { return battlefield().MoneyEarnedThisBattle->Value(); }

    std::vector<std::string> events;
};

TEST_F(BattlefieldTest, FirstLoadBuildsBothArmiesBeforeAnnouncingIt) {
    ASSERT_TRUE(world.LoadScene("Battle"));
    int loads = 0;
    // Added between loading the scene and its first frame, the only moment that catches the first
    // load. The boards are checked inside the handler, which proves that both were built before
    // the event and not merely by the end of the frame.
    battlefield().BattlefieldLoadedEvent.Add([&] {
        ++loads;
        EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0");
        EXPECT_EQ(Layout(enemyBoard()), "0:Gloom 0");
    });
    EXPECT_EQ(loads, 0) << "the first load waits for the scene's first frame";
    world.StepFrames(1);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(battlefield().BattleInProgress);
}

TEST_F(BattlefieldTest, NoPlayerUnitLosesAtOnceAndReloadsTheSameLevelAfterOneAndAHalfSeconds) {
    Begin();
    EmptyBoard(true);
    // Drops whatever was played while the scene started, so the list below begins with the button
    // press.
    HapticsSystem::Get().headless()->ClearRecords();
    battlefield().StartBattle();
    EXPECT_EQ(events, (std::vector<std::string>{"button", "lost", "started"}))
        << "the battle ends inside its own start, whose remaining steps still run";
    EXPECT_FALSE(battlefield().BattleInProgress);
    EXPECT_EQ(Haptics(), (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::Failure}));
    // The finish is reported before the start, because the battle ends while StartBattle is still
    // running. The level stays 0 after a defeat.
    EXPECT_EQ(PublisherLines(),
              (std::vector<std::string>{
                  R"({"event":"game_finished","level":"0","properties":{},"score":0,"success":false})",
                  R"({"event":"game_started","level":"0"})"}));
    EXPECT_EQ(world.engine().FindObjectOfType<ViewSwitcher>()->DuringBattleCamera->priority, 100);
    events.clear();
    // The two steps bracket the delay: nothing at 1.45 s, loaded by 1.55 s.
    world.StepSeconds(1.45);
    EXPECT_TRUE(events.empty());
    world.StepSeconds(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 0);
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0") << "the stored board comes back";
    EXPECT_EQ(Layout(enemyBoard()), "0:Gloom 0");
}

TEST_F(BattlefieldTest, EmptyEnemyBoardWinsAtOnceRaisesTheLevelAndShowsTheVictoryAfterOnePointTwoSeconds) {
    Begin();
    EmptyBoard(false);
    battlefield().StartBattle();
    EXPECT_EQ(events, (std::vector<std::string>{"button", "won", "started"}));
    // The level rises within StartBattle, before the finish is reported, which is why both lines
    // below carry level 1.
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 1);
    std::vector<std::string> lines = PublisherLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("level":"1")"), std::string::npos) << "game-finished carries the raised level";
    EXPECT_NE(lines[0].find(R"("success":true)"), std::string::npos);
    EXPECT_EQ(lines[1], R"({"event":"game_started","level":"1")"
                        "}")
        << "read after the end: the start of a battle that ended at once is reported after its end";
    DialogMgr& dialogs = *DialogMgr::Instance();
    // Brackets the 1.2 s pause: no dialog at 1.15 s, the victory by 1.25 s.
    world.StepSeconds(1.15);
    EXPECT_FALSE(dialogs.AreThereActiveDialogs);
    world.StepSeconds(0.1);
    ASSERT_TRUE(dialogs.AreThereActiveDialogs);
    auto* victory = dynamic_cast<VictoryDialog*>(dialogs.currentDialog.Get());
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->GetBattlefield(), &battlefield());
    EXPECT_TRUE(dialogs.Queue().empty()) << "level 1 is odd: no chest";
    EXPECT_EQ(Haptics().back(), HapticPreset::HeavyImpact);
    // Loads the next battle within the call, so the new army can be read without stepping a frame.
    // The dialog itself needs time to go.
    victory->ContinueClicked();
    EXPECT_EQ(Layout(enemyBoard()), "0:Gloom 0, 1:Gloom 0") << "the next level's army";
    world.StepSeconds(0.5);
    EXPECT_FALSE(dialogs.AreThereActiveDialogs);
}

TEST_F(BattlefieldTest, TheHornSoundsAtEveryStartAndTheCheeringAtAVictory) {
    Begin();
    EmptyBoard(false);
    battlefield().StartBattle();
    std::vector<std::string> sounds;
    // The queue is read straight after the start, before a frame is stepped. A volume of 0.5
    // prints as 0.500000 and is cut to its first three characters. The cheering comes before the
    // horn because this battle is won inside its own start.
    for (const FxRequest& r : AudioManager::Instance()->queuedRequests())
        sounds.push_back(std::string(DescribeEnum(r.type()).NameOf(static_cast<int>(r.type()))) + " " +
                         std::to_string(r.volume()).substr(0, 3));
    EXPECT_EQ(sounds, (std::vector<std::string>{"VictoryCheering 0.5", "BattleStartHorn 0.6"}));
}

// An empty enemy board is enough to win even when the player has no units either; an empty player
// board loses only while an enemy stands.
TEST_F(BattlefieldTest, AFieldWithNoUnitOnEitherSideIsAVictory) {
    Begin();
    EmptyBoard(true);
    EmptyBoard(false);
    battlefield().StartBattle();
    EXPECT_EQ(events, (std::vector<std::string>{"button", "won", "started"}));
}

TEST_F(BattlefieldTest, AVictoryThatReachesAnEvenLevelQueuesTheChestBehindTheVictory) {
    // The level reached decides, not the one fought: from 0 the victory reaches 1, which is odd,
    // and from 1 it reaches 2, which is even and brings a chest.
    struct Case {
        int from;
        bool chest;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Storage::BattlefieldLevel.SetValue(c.from);
        Begin();
        EmptyBoard(false);
        battlefield().StartBattle();
        world.StepSeconds(1.25);
        DialogMgr& dialogs = *DialogMgr::Instance();
        EXPECT_NE(dynamic_cast<VictoryDialog*>(dialogs.currentDialog.Get()), nullptr);
        ASSERT_EQ(dialogs.Queue().size(), c.chest ? 1u : 0u);
        if (c.chest) {
            auto* chest = dynamic_cast<OpenChestDialog*>(dialogs.Queue().front());
            ASSERT_NE(chest, nullptr);
            EXPECT_EQ(chest->GrantedSquad(), cards().GetSquad(UnitType::Archer))
                << "the first chest is the archer";
            // The card is already counted while its chest is still waiting in the queue, so
            // granting it does not depend on the player opening the chest.
            EXPECT_EQ(cards().GetCount(UnitType::Archer), 1);
            int requested = 0;
            // Subscribed after the chest was queued: the single event counted below therefore
            // belongs to its being shown, not to its being queued.
            OpenChestDialog::OnDialogRequestedEvent.Add([&] { ++requested; });
            dynamic_cast<VictoryDialog*>(dialogs.currentDialog.Get())->ContinueClicked();
            world.StepSeconds(0.3);
            EXPECT_EQ(dialogs.currentDialog.Get(), chest) << "shown once the victory has gone";
            EXPECT_EQ(requested, 1);
        }
        // Both cases run in one test, so the dialogs and other static state of the first must go
        // before the second scene starts, and the event log with them.
        StaticState::ResetAll();
        events.clear();
    }
}

TEST_F(BattlefieldTest, EveryUnitStillStandingCelebrates) {
    Begin();
    battlefield().StartBattle();
    EXPECT_TRUE(battlefield().BattleInProgress);
    KillSide(false);
    EXPECT_TRUE(battlefield().BattleInProgress) << "the dead count until they are destroyed";
    world.StepFrames(1);
    EXPECT_EQ(events.back(), "won");
    for (const auto& unit : References::AliveUnits())
        EXPECT_EQ(unit->UnitState, UnitState::Celebrating);
    // Guards the loop above, which would pass without checking anything if no unit were left.
    EXPECT_EQ(UnitsOf(true), 1);
}

// The earnings are 15 from outside the battle plus 10 for the Gloom. Starting a battle does not
// reset them; only a load does, so a top-up made before the start is part of that battle's
// earnings.
TEST_F(BattlefieldTest, MoneyCountsFromAnySourceUntilTheNextLoad) {
    Begin();
    Money::AddMoney(15); // as the tutorial does, outside a battle
    EXPECT_EQ(Earned(), 15);
    battlefield().StartBattle();
    KillSide(false);
    EXPECT_EQ(Earned(), 25) << "the Gloom's kill money";
    world.StepFrames(1); // the end of the battle
    EXPECT_EQ(Storage::Money.Value(), 25);
    battlefield().LoadNewBattle();
    EXPECT_EQ(Earned(), 0);
}

// Whatever the armies, a battle ends: at the time limit the side with more total health left wins (the
// enemy on a tie), as a normal victory or defeat with its result stored.
TEST_F(BattlefieldTest, ABattleStillGoingAtTheTimeLimitGoesToTheSideWithMoreHealth) {
    struct Case {
        float playerHealth, enemyHealth;
        const char* result;
    };
    Begin();
    for (const Case& c : {Case{50, 10, "won"}, Case{10, 50, "lost"}, Case{20, 20, "lost"}}) {
        SCOPED_TRACE(std::to_string(c.playerHealth) + " against " + std::to_string(c.enemyHealth));
        // Read in each round, because a win in an earlier round has already raised it.
        const int level = Storage::BattlefieldLevel.Value();
        // No one can reach anyone before the limit: every unit is frozen in place with the given health.
        battlefield().MaxBattleSeconds = 1.0f;
        // The limit is set before the start, while health and behaviours are changed after it, on
        // the units of the running battle.
        battlefield().StartBattle();
        for (const auto& u : References::AliveUnits()) {
            u->SetHealth(u->PlayerSide() ? c.playerHealth : c.enemyHealth);
            for (UnitBehavior* behaviour : u->GetComponents<UnitBehavior>())
                behaviour->SetEnabled(false);
        }
        // Brackets the one-second limit: still going at 0.9 s, decided by 1.1 s.
        world.StepSeconds(0.9);
        EXPECT_TRUE(battlefield().BattleInProgress);
        world.StepSeconds(0.2);
        ASSERT_FALSE(battlefield().BattleInProgress);
        EXPECT_EQ(events.back(), c.result);
        EXPECT_TRUE(battlefield().LastBattleDecidedOnTime());
        EXPECT_EQ(Storage::BattlefieldLevel.Value(), level + (std::string(c.result) == "won" ? 1 : 0));
        // Loads by hand instead of waiting for the delayed reload or the victory dialog, so each
        // round begins with a new battle.
        battlefield().LoadNewBattle();
        world.StepFrames(1);
    }
}

// A battle's kill money reaches the store with its result, in one commit: the earnings show at each kill,
// the balance only at the end, so an app killed in the middle of a battle has farmed nothing.
TEST_F(BattlefieldTest, KillMoneyIsStoredWithTheBattlesResultAndNotBefore) {
    Begin();
    for (bool playerWins : {true, false}) {
        SCOPED_TRACE(playerWins ? "victory" : "defeat");
        // Sets the balance anew for each round, so the result of the first cannot leak into the
        // second.
        Storage::Money.SetValue(100);
        const int level = Storage::BattlefieldLevel.Value();
        battlefield().StartBattle();
        Money::AddMoney(7); // a kill
        EXPECT_EQ(Earned(), 7) << "the earnings counter is live";
        EXPECT_EQ(Storage::Money.Value(), 100) << "the balance waits for the result";
        // Asks the preferences by key as well as through Storage, so an early write would be seen
        // by either route.
        EXPECT_EQ(PlayerPrefs::GetInt("Money"), 100);
        // The argument names the side that dies, hence the negation: a victory kills the enemy,
        // passed as false.
        KillSide(!playerWins);
        world.StepFrames(1);
        EXPECT_FALSE(battlefield().BattleInProgress);
        // In the first round 7 and the Gloom's 10 make 17, so the balance goes from 100 to 117
        // when the battle ends.
        EXPECT_EQ(Storage::Money.Value(), 100 + static_cast<int>(Earned())) << "7 and any other kill's money";
        EXPECT_EQ(Storage::BattlefieldLevel.Value(), level + (playerWins ? 1 : 0));
        battlefield().LoadNewBattle();
        world.StepFrames(1);
    }
}

TEST_F(BattlefieldTest, LoadResetsEarningsFirstAndEmptiesTheEnemySlotsWithSaving) {
    ASSERT_TRUE(world.LoadScene("Battle"));
    // Planted in an enemy slot that the level's army does not use, so only the clearing of the
    // slots can remove them.
    saves().SetEnum("Board 1 3 Type", UnitType::Archer); // stale keys under the enemy board's id
    saves().SetInt("Board 1 3 Level", 2);
    std::vector<std::string> order;
    battlefield().MoneyEarnedThisBattle->ValueChangedEvent.Add([&] { order.push_back("earnings"); });
    // Repeats in a row are folded into one entry, so the list shows phases and not single changes.
    // Reading order.back() needs an entry to be there already, which holds because the earnings
    // reset is recorded first.
    Slot::SlotModifiedEvent.Add([&](Slot* slot) {
        if (slot->UnavailableToPlayer && order.back() != "enemy slots") order.push_back("enemy slots");
    });
    References::UnitsChangedEvent.Add([&](UnitController*) {
        if (order.back() != "units") order.push_back("units");
    });
    battlefield().BattlefieldLoadedEvent.Add([&] { order.push_back("loaded"); });
    world.StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"earnings", "enemy slots", "units", "enemy slots", "units",
                                               "loaded"}))
        << "earnings, emptied enemy slots, the player's board, the enemy army (its squad's slot reports "
           "too), "
           "then the event";
    EXPECT_FALSE(saves().KeyExists("Board 1 3 Type"));
    EXPECT_FALSE(saves().KeyExists("Board 1 3 Level"));
    EXPECT_FALSE(saves().KeyExists("Board 1 0 Type")) << "enemy squads are never stored";
}

// A component that tops the balance up before the first battle, as the tutorial does.
class TopUpOnStart : public Component {
public:
    // Runs in the first frame, like the tutorial's own top-up, and so competes with the first load
    // for the order of the two.
    void Start() override { Money::AddMoney(40); }
};

TEST_F(BattlefieldTest, TheFirstLoadRunsAfterEveryOtherStartOfTheFirstFrame) {
    ASSERT_TRUE(world.LoadScene("Battle"));
    // A load made from the battlefield's own Start would come before this top-up and leave
    // earnings of 40. The zero below shows that the load waits for the other components; the
    // balance keeps the 40, as only the earnings are reset.
    GameObject::Create("Tutorial")->AddComponent<TopUpOnStart>(); // created after the battlefield
    world.StepFrames(1);
    EXPECT_EQ(Earned(), 0) << "the load reset the earnings after the top-up";
    EXPECT_EQ(Storage::Money.Value(), 40);
}

TEST_F(BattlefieldTest, PanelsAndCamerasFollowThePhases) {
    Begin();
    ViewSwitcher& cameras = *world.engine().FindObjectOfType<ViewSwitcher>();
    BattlefieldView& view = *world.engine().FindObjectOfType<BattlefieldView>();
    EXPECT_TRUE(view.BeforeBattleOnlyPanel->activeSelf());
    EXPECT_FALSE(view.DuringBattleOnlyPanel->activeSelf());
    std::vector<std::string> shown;
    ViewSwitcher::ShowingInventoryEvent.Add([&] { shown.push_back("inventory"); });
    ViewSwitcher::ShowingBattleViewEvent.Add([&] { shown.push_back("battlefield"); });
    cameras.ToggleInventoryView();
    EXPECT_EQ(cameras.UnitFocusCamera->priority, 100);
    // Long enough for the panels to finish scaling: the inventory opens along y while the bottom
    // panel closes along x.
    world.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(view.InventoryPanel->transform()->localScale().y, 1);
    EXPECT_FLOAT_EQ(view.BottomPanel->transform()->localScale().x, 0);
    cameras.ToggleInventoryView();
    EXPECT_EQ(shown, (std::vector<std::string>{"inventory", "battlefield"}));
    EXPECT_EQ(cameras.UnitFocusCamera->priority, 0);
    world.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(view.InventoryPanel->transform()->localScale().y, 0);
    EXPECT_FLOAT_EQ(view.BottomPanel->transform()->localScale().x, 1);

    // Leaves the inventory view on when the battle starts, to see what the start and the next load
    // do with it.
    cameras.ShowInventoryView();
    battlefield().StartBattle();
    EXPECT_FALSE(view.BeforeBattleOnlyPanel->activeSelf());
    EXPECT_TRUE(view.DuringBattleOnlyPanel->activeSelf());
    EXPECT_EQ(cameras.DuringBattleCamera->priority, 100);
    // The load drops both cameras to 0 but not the flag, so after it UnitFocusActive can be true
    // while the focus camera is not raised. Code that needs the camera's real state must not rely
    // on the flag.
    battlefield().LoadNewBattle();
    EXPECT_EQ(cameras.UnitFocusCamera->priority, 0);
    EXPECT_EQ(cameras.DuringBattleCamera->priority, 0);
    EXPECT_TRUE(cameras.UnitFocusActive()) << "a load keeps the backpack flag";
    EXPECT_TRUE(view.BeforeBattleOnlyPanel->activeSelf());
}

TEST_F(BattlefieldTest, StartActivatesSquadsAndHidesEverySlotMarking) {
    Begin();
    // The same slot is followed through the whole cycle: marked before the battle, hidden during
    // it and marked again after the next load.
    Slot* free = playerBoard().GetFreeSlot();
    ASSERT_TRUE(free->ViewActive());
    battlefield().StartBattle();
    // Covers the slots of both boards, not only the player's.
    for (const auto& slot : References::ExistingSlots())
        EXPECT_FALSE(slot->ViewActive());
    battlefield().LoadNewBattle();
    EXPECT_TRUE(free->ViewActive());
    EXPECT_FALSE(enemyBoard().Slots().front()->ViewActive()) << "the enemy's markings never show";
}

using BattlefieldWithoutDialogsTest = GameTest;

// Built on GameTest directly, because BattlefieldTest loads the standard content in its SetUp and
// this test needs content without dialog templates.
TEST_F(BattlefieldWithoutDialogsTest, AMissingDialogTemplateIsLoggedAndTheChestCardStillGranted) {
    test::GameContentOptions options;
    options.dialogs = false;
    LoadGame(options);
    // The victory then reaches level 2, an even one, so both the victory and the chest dialog are
    // asked for.
    Storage::BattlefieldLevel.SetValue(1);
    StartScene();
    board(false).ClearSlots();
    world.StepFrames(1);
    battlefield().StartBattle();
    world.StepSeconds(1.3);
    EXPECT_TRUE(world.Logged("error: DialogMgr: no dialog template of class VictoryDialog"));
    EXPECT_TRUE(world.Logged("error: DialogMgr: no dialog template of class OpenChestDialog"));
    EXPECT_EQ(cards().GetCount(UnitType::Archer), 1) << "the card is granted and stored all the same";
    EXPECT_FALSE(DialogMgr::Instance()->AreThereActiveDialogs);
    // The two errors are expected here, so they are taken out of the log once they have been
    // checked.
    world.ClearLog();
}

TEST_F(BattlefieldTest, PlayThroughLeavesOutTheGameStartedEvent) {
    Begin();
    // Only the start report is held back: the same instant victory without this flag writes two
    // lines, and here the finish alone remains.
    GameplaySimulation::SimulationEnabled = true;
    EmptyBoard(false);
    battlefield().StartBattle();
    std::vector<std::string> lines = PublisherLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("game_finished"), std::string::npos);
}

} // namespace
} // namespace ostrel
