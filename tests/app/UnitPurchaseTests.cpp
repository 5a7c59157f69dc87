// Buying units on the shipped main scene: prices, refusals, the kind given, the unit-bought dialog,
// the orb, and purchases that outlive the process that paid for them.
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

#include "app/ArmyScene.h"
#include "army/ArmyRules.h"
#include "army/UnitBoughtDialog.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/Money.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

using test::ArmySceneTest;

// The helpers keep no state of their own. Each call looks the dialog up afresh, so after a click
// or a stepped frame the result may be null or another dialog.
class UnitPurchaseTest : public ArmySceneTest {
protected:
    // Null means either that no dialog is up or that the current one is of another class; the
    // tests use it as "the card has gone".
    UnitBoughtDialog* Dialog() { return dynamic_cast<UnitBoughtDialog*>(dialogs().currentDialog.Get()); }
    // The path names children from the dialog's own transform downwards. A missing dialog, node or
    // component all give null, and most callers dereference the result directly, so a renamed node
    // in the template stops the test run instead of failing one check.
    template <class T> T* DialogPart(const char* path) {
        UnitBoughtDialog* dialog = Dialog();
        Transform* part = dialog ? dialog->transform()->Find(path) : nullptr;
        return part ? part->GetComponent<T>() : nullptr;
    }
    // Ends only because each spawn takes the slot that GetFreeSlot has just reported. The squads
    // are put on the board directly, past the spawner, so neither TimesBought nor LastSpawnedSquad
    // changes.
    void FillBoard() {
        while (playerBoard().GetFreeSlot())
            playerBoard().SpawnSquad(UnitType::Guard, 0, nullptr, true);
    }
};

// The price of the purchase after n completed ones, by the content's rule (FirstCost + n x CostStep).
int Price(int n) {
    // Reads the rules asset on every call, so it needs a running engine. With a first cost of 10
    // and a step of 30, Price(0) is 10, Price(1) is 40 and Price(3) is 100.
    return ArmyRules::Get().CostAfter(n);
}

TEST_F(UnitPurchaseTest, PricesRiseByTheContentsStepAndContinueAfterARestart) {
    StartScene();
    Storage::Money.SetValue(1000);
    std::vector<int> paid;
    for (int i = 0; i < 3; ++i) {
        // The price is measured as the drop in the balance, independently of what Cost() claims.
        int before = Storage::Money.Value();
        ASSERT_TRUE(spawner().OnBuyUnitClicked(true));
        paid.push_back(before - Storage::Money.Value());
    }
    const ArmyRules& rules = ArmyRules::Get();
    EXPECT_EQ(paid, (std::vector<int>{rules.FirstCost, rules.FirstCost + rules.CostStep,
                                      rules.FirstCost + 2 * rules.CostStep}));
    EXPECT_EQ(spawner().Cost(), Price(3));
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(saves().GetInt(UnitSpawner::TIMES_BOUGHT_KEY, -1), 3);
    Restart();
    EXPECT_EQ(spawner().TimesBought, 3);
    EXPECT_EQ(spawner().Cost(), Price(3));
    EXPECT_EQ(Layout(playerBoard()).size() > 0, true);
    EXPECT_EQ(References::GetPlayerAliveSquads().size(), 4u) << "the starter and three bought squads";
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// A counter near the 32-bit limit (damaged content or store) prices at the largest value instead of
// wrapping to a negative price that would pay the player.
TEST(UnitSpawnerPrice, PricesNeverLeaveTheThirtyTwoBitRange) {
    const int32_t most = std::numeric_limits<int32_t>::max();
    // The cost is 10 + 30 x count, held at the 32-bit maximum. For (most - 10) / 30 = 71582787 it
    // is 2147483620, which still fits, while the next price would be 2147483650 and is held at
    // 2147483647. A negative count prices as 0, and so does its successor: -5 and -4 both give 10.
    const struct {
        int32_t timesBought;
        int32_t cost;
        int32_t next;
    } cases[] = {
        {0, 10, 40},
        {3, 100, 130},
        {UnitSpawner::MAX_TIMES_BOUGHT, 30000010, 30000040},
        {(most - 10) / 30, (most - 10) / 30 * 30 + 10, most},
        {most - 1, most, most},
        {most, most, most},
        {-5, 10, 10},
    };
    test::TestWorld world; // the price rule is an asset, asked of the engine (its built-in values here)
    for (const auto& c : cases) {
        UnitSpawner spawner;
        spawner.TimesBought = c.timesBought;
        EXPECT_EQ(spawner.Cost(), c.cost) << c.timesBought;
        EXPECT_EQ(spawner.NextCost(), c.next) << c.timesBought;
    }
}

// Both refusals apply at the first press and only the board's is logged. Freeing one slot then
// leaves the missing money as the sole reason.
TEST_F(UnitPurchaseTest, AFullBoardIsToldBeforeMissingMoneyAndNothingChanges) {
    StartScene();
    FillBoard();
    Storage::Money.SetValue(0);
    std::string layout = Layout(playerBoard());
    EXPECT_FALSE(spawner().OnBuyUnitClicked(false));
    EXPECT_TRUE(world.Logged("Slots full!"));
    EXPECT_FALSE(world.Logged("Not enough money!"));
    // A slot must be free before the second press, or the board refusal would answer again and the
    // money check would never be reached.
    PlayerSlot(14)->AssignedSquad()->RemoveSquad(true);
    world.StepFrames(1);
    EXPECT_FALSE(spawner().OnBuyUnitClicked(false));
    EXPECT_TRUE(world.Logged("Not enough money!"));
    EXPECT_EQ(Storage::Money.Value(), 0);
    EXPECT_EQ(spawner().TimesBought, 0);
    // A refused press must leave no pending record, since the next start would complete or refund
    // a purchase that nobody paid for.
    EXPECT_FALSE(UnitSpawner::HasPendingPurchase());
    EXPECT_FALSE(dialogs().AreThereActiveDialogs);
}

TEST_F(UnitPurchaseTest, TheSecondPurchaseIsAnArcherUnlockedOnTheSpot) {
    StartScene();
    // Exactly the first two prices, 10 + 40.
    Storage::Money.SetValue(50);
    Squad* archer = cards().GetSquad(UnitType::Archer);
    // Compares by identity with the squad the card manager returns for the kind, and reads the
    // list anew at each call, so it serves both before and after the purchases.
    auto archerUnlocked = [&] {
        for (const Ref<Squad>& s : cards().UnlockedSquads)
            if (s.Get() == archer) return true;
        return false;
    };
    // Without this the later check would also pass for an archer that had been unlocked from the
    // start.
    ASSERT_FALSE(archerUnlocked());
    ASSERT_TRUE(spawner().OnBuyUnitClicked(true));
    ASSERT_TRUE(spawner().OnBuyUnitClicked(true));
    ASSERT_NE(spawner().LastSpawnedSquad(), nullptr);
    EXPECT_EQ(Kind(spawner().LastSpawnedSquad()), "Archer");
    EXPECT_TRUE(archerUnlocked());
    EXPECT_EQ(cards().GetCount(UnitType::Archer), 1);
    EXPECT_TRUE(world.Logged("WARNING, Unit was bought before unlocking. Unit was unlocked to avoid errors"));
}

// Entries in UnlockedSquads are copies held, so a kind may appear several times. A kind qualifies
// when its count is at most the largest count less 2: with three infantry and one archer, 1 <= 3 -
// 2 and the archer is proposed. Kinds absent from the list are not proposed, as the first case
// shows: the guard is held 0 times, yet the answer is null.
TEST_F(UnitPurchaseTest, TheProposalFavoursKindsHeldAtLeastTwoFewerTimes) {
    StartScene();
    Squad* infantry = cards().GetSquad(UnitType::Infantry);
    Squad* archer = cards().GetSquad(UnitType::Archer);
    Squad* guard = cards().GetSquad(UnitType::Guard);
    struct Case {
        std::vector<Squad*> unlocked;
        Squad* expected;
    };
    const Case cases[] = {
        {{infantry, infantry, archer}, nullptr}, // largest count 2: nothing at 0 or fewer
        {{infantry}, nullptr},
        {{infantry, infantry, infantry, archer}, archer},
        {{guard, infantry, infantry, infantry, guard}, nullptr}, // 2 is not at most 3 - 2
    };
    for (const Case& c : cases) {
        cards().UnlockedSquads.assign(c.unlocked.begin(), c.unlocked.end());
        EXPECT_EQ(spawner().GetSquadToUnlock(), c.expected) << c.unlocked.size() << " entries";
    }
}

TEST_F(UnitPurchaseTest, TheCardShowsTheKindAndOkPlacesTheSquadWithTheOrb) {
    StartScene();
    Storage::Money.SetValue(10);
    Click(BuyButton());
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Storage::Money.Value(), 0) << "paid at the click";
    EXPECT_EQ(spawner().TimesBought, 0) << "completed only when the dialog closes";
    EXPECT_TRUE(UnitSpawner::HasPendingPurchase());
    EXPECT_EQ(DialogPart<Text>("UnitCard/UnitNameText")->text(), "Infantry");
    EXPECT_EQ(DialogPart<Text>("UnitCard/RarityText")->text(), "Common");
    // The infantry's 120 health on a bar that ends at 150 gives 0.8; its 15 damage on a bar that
    // ends at 25 gives 0.6.
    EXPECT_NEAR(DialogPart<Slider>("UnitCard/HPSlider")->normalizedValue(), 120.0f / 150.0f, 1e-5f);
    EXPECT_NEAR(DialogPart<Slider>("UnitCard/DamageSlider")->normalizedValue(), 15.0f / 25.0f, 1e-5f);
    EXPECT_EQ(DialogPart<Text>("UnitCard/DamageSliderText")->text(), "Damage");
    // The button already counts the purchase on the card as done: TimesBought is still 0, yet the
    // price offered is the second one.
    EXPECT_EQ(DialogPart<Text>("OpenAnotherOneButton/Visual/AnotherUnitCostText")->text(),
              std::to_string(Price(1)));
    world.StepSeconds(1);
    Click(OkButton());
    world.StepFrames(2);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(UnitSpawner::HasPendingPurchase());
    EXPECT_EQ(spawner().TimesBought, 1);
    Squad* bought = spawner().LastSpawnedSquad();
    ASSERT_NE(bought, nullptr);
    // The squad is in the store while the orb is still flying, so a process that ends during the
    // flight does not lose it.
    EXPECT_EQ(Stored(bought->Slot()->Id), "Infantry 0");
    ASSERT_TRUE(spawner().SpawningOrb()->activeSelf()) << "the orb flies";
    EXPECT_LT(bought->transform()->localScale().x, 0.01f) << "the squad waits for the orb";
    // The flight is sampled twice: half a second in, the orb is high, and after 1.5 seconds it has
    // landed, is hidden and has brought the squad to full size.
    world.StepSeconds(0.5);
    EXPECT_GT(spawner().SpawningOrb()->transform()->position().y, 3.0f) << "high in its arc";
    world.StepSeconds(1.0);
    EXPECT_FALSE(spawner().SpawningOrb()->activeSelf());
    EXPECT_NEAR(bought->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(UnitPurchaseTest, TheBattleButtonFinishesTheOrbsFlight) {
    StartScene();
    Storage::Money.SetValue(10);
    Click(BuyButton());
    world.StepSeconds(1);
    Click(OkButton());
    // Still inside the flight, because the test above sees the orb in the air after 0.5 s. Without
    // an early finish the squad would enter the battle at almost no size.
    world.StepSeconds(0.3);
    Squad* bought = spawner().LastSpawnedSquad();
    ASSERT_NE(bought, nullptr);
    Click(BattleButton());
    ASSERT_TRUE(battlefield().BattleInProgress);
    EXPECT_FALSE(spawner().SpawningOrb()->activeSelf());
    EXPECT_NEAR(bought->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(UnitPurchaseTest, OneMoreBuysAgainAtThePriceItShowed) {
    StartScene();
    // The count is written to the store and read back by the restarted scene, which brings the
    // test to the third price without buying twice.
    saves().SetInt(UnitSpawner::TIMES_BOUGHT_KEY, 2);
    Restart();
    // 70 + 100: enough for this purchase and exactly one more.
    Storage::Money.SetValue(Price(2) + Price(3));
    Click(BuyButton());
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Storage::Money.Value(), Price(3));
    EXPECT_EQ(DialogPart<Text>("OpenAnotherOneButton/Visual/AnotherUnitCostText")->text(),
              std::to_string(Price(3)));
    world.StepSeconds(1);
    // Kept only to compare addresses; the object may be gone once frames have passed, so it is not
    // dereferenced.
    UnitBoughtDialog* first = Dialog();
    // One press does two things: it completes the purchase on the card, raising the count to 3,
    // and pays for the next, which takes the balance from 100 to 0. That next one stays pending on
    // a new card.
    Click(OneMoreButton());
    EXPECT_EQ(Storage::Money.Value(), 0);
    EXPECT_EQ(spawner().TimesBought, 3);
    ASSERT_NE(spawner().LastSpawnedSquad(), nullptr);
    EXPECT_NEAR(spawner().LastSpawnedSquad()->transform()->localScale().x, 1.0f, 1e-4f) << "placed at once";
    world.StepFrames(3);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_NE(Dialog(), first);
    EXPECT_EQ(DialogPart<Text>("OpenAnotherOneButton/Visual/AnotherUnitCostText")->text(),
              std::to_string(Price(4)));
    // One short of the price shown, 129 against 130, to test the boundary of the refusal.
    Storage::Money.SetValue(Price(4) - 1);
    Money::AddMoney(0);
    world.StepSeconds(1);
    UnitBoughtDialog* second = Dialog();
    Click(OneMoreButton());
    EXPECT_TRUE(world.Logged("Not enough money!"));
    world.StepFrames(2);
    EXPECT_EQ(Dialog(), second) << "the dialog stays and its purchase stays pending";
    EXPECT_TRUE(UnitSpawner::HasPendingPurchase());
    EXPECT_EQ(spawner().TimesBought, 3);
}

// The first purchase leaves a balance of 0 against a price of 40, so adding 40 makes it exactly
// affordable. No frame is stepped in between: the colour has to change within AddMoney itself.
TEST_F(UnitPurchaseTest, TheOtherPriceTurnsAffordableWhenMoneyArrives) {
    StartScene();
    Storage::Money.SetValue(10);
    Click(BuyButton());
    Text* price = DialogPart<Text>("OpenAnotherOneButton/Visual/AnotherUnitCostText");
    ASSERT_NE(price, nullptr);
    // A copy, so it keeps the old colour after the text changes its own.
    Color poor = price->color();
    Money::AddMoney(40);
    EXPECT_NE(price->color().g, poor.g);
    EXPECT_EQ(price->color().g, 1.0f);
}

// A second press on the card while it fades out completes nothing more: one purchase, one squad.
TEST_F(UnitPurchaseTest, TheCardCompletesItsPurchaseOnce) {
    StartScene();
    Storage::Money.SetValue(1000);
    Click(BuyButton());
    world.StepSeconds(1.3);
    UnitBoughtDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // The handlers are called directly, so nothing in the click path can filter the repeats. The
    // first call completes the purchase; had the last one still worked, it would have paid 40 more
    // and left 950.
    dialog->ContinueClicked();
    dialog->ContinueClicked();
    dialog->OpenAnotherOneClicked();
    world.StepSeconds(1.5);
    EXPECT_EQ(spawner().TimesBought, 1);
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0, 1:Infantry 0");
    EXPECT_EQ(Storage::Money.Value(), 990) << "no second purchase was started";
    EXPECT_EQ(Dialog(), nullptr);
}

// The board filled while the card was shown.
TEST_F(UnitPurchaseTest, CompletingOnAFullBoardPlacesNothingAndFliesNoOrb) {
    StartScene();
    Storage::Money.SetValue(10);
    // The press comes while a slot is still free, so it is accepted and paid; only then is the
    // board filled.
    Click(BuyButton());
    FillBoard();
    std::string layout = Layout(playerBoard());
    world.StepSeconds(1);
    Click(OkButton());
    world.StepSeconds(2);
    EXPECT_EQ(Layout(playerBoard()), layout);
    EXPECT_EQ(spawner().LastSpawnedSquad(), nullptr);
    EXPECT_FALSE(spawner().SpawningOrb()->activeSelf());
    // The purchase still counts, so the next price rises, although no squad was placed. At a
    // restart, by contrast, a full board refunds the money and leaves the count alone.
    EXPECT_EQ(spawner().TimesBought, 1);
    EXPECT_FALSE(UnitSpawner::HasPendingPurchase());
    // The battle start also finishes a flying orb; here there is none, and that must cause no
    // problem.
    Click(BattleButton());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(UnitPurchaseTest, TheCardsBarsReadTheFirstStatsAndStayEmptyWithoutOne) {
    StartScene();
    UnitController* unit = cards().GetSquad(UnitType::Infantry)->UnitPrefab();
    auto& stats = unit->Stats;
    // Edits the unit prefab's own list, and does so before the press because the card takes its
    // values from there. Null entries are kept: the predicate is false for them.
    stats.erase(
        std::remove_if(stats.begin(), stats.end(),
                       [](const Ref<StatVariable>& s) { return s && s->StatType == StatType::Damage; }),
        stats.end());
    Storage::Money.SetValue(10);
    Click(BuyButton());
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(DialogPart<Slider>("UnitCard/DamageSlider")->normalizedValue(), 0.0f);
    EXPECT_GT(DialogPart<Slider>("UnitCard/HPSlider")->normalizedValue(), 0.0f);
}

// The process ends while the card is shown; the money was taken.
class PendingPurchaseTest : public UnitPurchaseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PendingPurchaseTest, APurchasePaidForIsCompletedOrRefundedAtTheNextStart) {
    const bool boardFull = GetParam();
    // The store is unbound and then closed before the fork, so that parent and child do not share
    // one open handle. Each opens its own, one after the other.
    PlayerPrefs::Bind(nullptr);
    db.reset();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // Assertions failing in the child would not reach the parent's results, so the outcome travels
    // in the exit code: 0 only if the card was up and the balance had gone from 25 to 15.
    if (child == 0) {
        OpenStore();
        StartScene();
        if (boardFull)
            while (playerBoard().GetFreeSlot())
                playerBoard().SpawnSquad(UnitType::Guard, 0, nullptr, true);
        Storage::Money.SetValue(25);
        // For the full-board case one slot is freed so that the press is accepted, then filled
        // again after the payment. The store is left with a paid purchase and no room for it.
        if (boardFull) playerBoard().Slots().back()->AssignedSquad()->RemoveSquad(true);
        world.StepFrames(1);
        Click(BuyButton());
        bool shown = dialogs().AreThereActiveDialogs && Storage::Money.Value() == 15;
        if (boardFull) playerBoard().SpawnSquad(UnitType::Guard, 0, nullptr, true);
        _exit(shown ? 0 : 1); // no clean-up: as a process killed with the card on screen
    }
    int status = 0;
    // Waiting also makes sure the child has finished with the store before the parent opens it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child showed the card after paying";
    OpenStore();
    // Checked before the scene starts: the pending record comes from the store alone, and starting
    // the scene settles it.
    EXPECT_TRUE(UnitSpawner::HasPendingPurchase());
    StartScene();
    EXPECT_FALSE(UnitSpawner::HasPendingPurchase());
    EXPECT_FALSE(dialogs().AreThereActiveDialogs) << "completed without the card";
    if (boardFull) {
        // The 15 left by the child plus the price of 10. The count stays 0, so the next purchase
        // costs 10 again.
        EXPECT_EQ(Storage::Money.Value(), 25) << "refunded";
        EXPECT_EQ(spawner().TimesBought, 0);
    } else {
        EXPECT_EQ(Storage::Money.Value(), 15);
        EXPECT_EQ(spawner().TimesBought, 1);
        EXPECT_EQ(saves().GetInt(UnitSpawner::TIMES_BOUGHT_KEY, -1), 1);
        EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0, 1:Infantry 0");
        EXPECT_EQ(Stored(1), "Infantry 0");
    }
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(FreeSlotOrFullBoard, PendingPurchaseTest, ::testing::Bool());

} // namespace
} // namespace ostrel
