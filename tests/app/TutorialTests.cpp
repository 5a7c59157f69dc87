// The tutorial on the shipped main scene, played with the mouse through the input queue: the five
// steps from a fresh installation, and what a restart in each state shows.
#include "app/ArmyScene.h"
#include "army/Tutorial.h"
#include "army/TutorialHand.h"
#include "army/UnitBoughtDialog.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "progression/CardsMgr.h"
#include "progression/OpenChestDialog.h"
#include "progression/VictoryDialog.h"

namespace ostrel {
namespace {

using test::ArmySceneTest;

class TutorialTest : public ArmySceneTest {
protected:
    void SetUp() override {
        ArmySceneTest::SetUp();
        PlayerPrefs::DeleteAll(); // a fresh installation
    }
    Tutorial& tutorial() { return *world.engine().FindObjectOfType<Tutorial>(); }
    /// "battle buy backpack hand merge unlock" for the objects shown, in that order.
    std::string Shown() {
        Tutorial& t = tutorial();
        std::string text;
        auto add = [&](const Ref<Transform>& object, const char* name) {
            if (object && object->gameObject()->activeSelf())
                text += (text.empty() ? "" : " ") + std::string(name);
        };
        add(t.BattleButton, "battle");
        add(t.BuyCardButton, "buy");
        add(t.InventoryButton, "backpack");
        add(t.Hand, "hand");
        add(t.MergePanel, "merge");
        add(t.BuyUnlockedText, "unlock");
        return text;
    }
    /// The button the hand taps onto (the one whose centre its loop reaches), or "none".
    std::string HandTarget() {
        Tutorial& t = tutorial();
        if (!t.Hand->gameObject()->activeSelf()) return "none";
        // Half a loop in, the hand is on its way; its x is the button's.
        const float x = t.Hand->position().x;
        if (std::abs(x - t.BattleButton->position().x) < 1) return "battle";
        if (std::abs(x - t.BuyCardButton->position().x) < 1) return "buy";
        return "elsewhere";
    }
    void ClickButton(const Ref<Transform>& button) { Click(CentreOf(button.Get())); }
    /// Runs until a dialog of class T shows, then through its entrance.
    template <class T> T* WaitFor(double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            world.StepFrames(1);
            if (T* dialog = world.engine().FindObjectOfType<T>()) {
                world.StepSeconds(1.5);
                return dialog;
            }
        }
        return nullptr;
    }
    void Press(Component* dialog, const char* button) {
        Transform* part = dialog->transform()->Find(button);
        ASSERT_NE(part, nullptr) << button;
        Click(CentreOf(part));
    }
    /// Wins the battle just started and goes on to the next level (through the chest, if one comes).
    void WinAndContinue() {
        VictoryDialog* victory = WaitFor<VictoryDialog>(40);
        ASSERT_NE(victory, nullptr) << "no victory";
        Press(victory, "Main/ContinueButton");
        world.StepSeconds(2);
        if (OpenChestDialog* chest = world.engine().FindObjectOfType<OpenChestDialog>()) {
            world.StepSeconds(1.5);
            Press(chest, "MainPanel/OpenChestPanel/SkipButton"); // closed unopened: nothing is lost
            world.StepSeconds(1.5);
        }
        ASSERT_FALSE(battlefield().BattleInProgress);
    }
    /// The two equal squads of the board, as their slots, or (-1, -1).
    std::pair<int, int> EqualPair() {
        std::vector<Slot*> slots = playerBoard().Slots();
        for (size_t i = 0; i < slots.size(); ++i)
            for (size_t j = 0; j < slots.size(); ++j)
                if (i != j && slots[i]->AssignedSquad() && slots[j]->AssignedSquad() &&
                    UnitDragDrop::CanMerge(slots[i]->AssignedSquad(), slots[j]->AssignedSquad()))
                    return {static_cast<int>(i), static_cast<int>(j)};
        return {-1, -1};
    }
};

TEST_F(TutorialTest, AFirstTimePlayerIsLedThroughTheFiveStepsByTheButtonsTheyShow) {
    // Launched as the game is: the first scene, the initial scene, then the main scene.
    ASSERT_TRUE(world.LoadScene("Ostrel_StartScene"));
    for (int frame = 0; frame < 120 && world.engine().activeScene().name() != "Ostrel_MainScene"; ++frame)
        world.StepFrames(1);
    ASSERT_EQ(world.engine().activeScene().name(), "Ostrel_MainScene");
    world.StepFrames(2);
    EXPECT_EQ(Tutorial::TutorialState(), 0);
    EXPECT_EQ(Shown(), "battle hand");
    world.StepSeconds(0.5 + 0.35); // into the first tap
    EXPECT_EQ(HandTarget(), "battle");

    ClickButton(tutorial().BattleButton);
    EXPECT_EQ(Tutorial::TutorialState(), 1) << "the battle's start ends the first step at once";
    EXPECT_EQ(Shown(), "buy hand");
    WinAndContinue();
    EXPECT_EQ(Shown(), "buy hand");
    world.StepSeconds(0.85);
    EXPECT_EQ(HandTarget(), "buy");
    EXPECT_GE(Storage::Money.Value(), 10) << "the first battle pays the first purchase";

    ClickButton(tutorial().BuyCardButton);
    EXPECT_EQ(Tutorial::TutorialState(), 2);
    EXPECT_EQ(Shown(), "") << "nothing until the bought squad comes";
    UnitBoughtDialog* bought = WaitFor<UnitBoughtDialog>(3);
    ASSERT_NE(bought, nullptr);
    Press(bought, "OkButton");
    world.StepSeconds(3);
    EXPECT_EQ(Shown(), "merge");
    auto [from, to] = EqualPair();
    ASSERT_GE(from, 0) << Layout(playerBoard());

    DragSlot(from, to);
    world.StepFrames(2);
    EXPECT_EQ(Tutorial::TutorialState(), 3);
    EXPECT_EQ(Shown(), "battle hand");

    ClickButton(tutorial().BattleButton);
    EXPECT_EQ(Tutorial::TutorialState(), 4);
    EXPECT_EQ(Shown(), "buy") << "the hand waits for the unlock";
    WinAndContinue();
    EXPECT_GE(Storage::Money.Value(), Tutorial::UnlockedPurchaseMoney()) << "topped up at the load";
    EXPECT_EQ(Shown(), "buy hand unlock") << "level 2 brought a card";
    EXPECT_EQ(HandTarget(), "buy");

    ClickButton(tutorial().BuyCardButton);
    EXPECT_EQ(Tutorial::TutorialState(), 5);
    EXPECT_EQ(Shown(), "battle buy backpack");
    world.StepSeconds(3);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(TutorialTest, ARestartShowsTheStepOfTheStoredState) {
    struct Case {
        int state;
        bool pair;     // two equal squads on the board
        bool unlocked; // the archer's card held
        const char* shown;
        const char* hand; // what the hand taps
    };
    // As the first time: the merge hint over a pair (the bought squad placed before the quit), the
    // hand and the "buy it" hint once the new unit is unlocked. A negative state counts as done. In
    // state 2 a board with nothing to merge offers the purchase that brings the partner, so nobody is
    // stuck.
    for (const Case& c :
         {Case{0, false, false, "battle hand", "battle"}, Case{1, false, false, "buy hand", "buy"},
          Case{2, true, false, "merge", "none"}, Case{2, false, false, "buy", "none"},
          Case{3, true, false, "battle hand", "battle"}, Case{4, false, false, "buy", "none"},
          Case{4, false, true, "buy hand unlock", "buy"}, Case{5, false, true, "battle buy backpack", "none"},
          Case{9, false, false, "battle buy backpack", "none"},
          Case{-1, false, false, "battle buy backpack", "none"}}) {
        SCOPED_TRACE("state " + std::to_string(c.state) + (c.pair ? " with a pair" : "") +
                     (c.unlocked ? " with the archer" : ""));
        StartScene();
        playerBoard().ClearSlots();
        playerBoard().SaveBoard();
        playerBoard().SpawnSquad(UnitType::Infantry, 0, PlayerSlot(1), true);
        if (c.pair) playerBoard().SpawnSquad(UnitType::Infantry, 0, PlayerSlot(4), true);
        if (c.unlocked)
            CardsMgr::Instance()->DebugUnlockSquad(CardsMgr::Instance()->GetSquad(UnitType::Archer));
        Tutorial::SetTutorialState(c.state);
        Restart();
        world.StepFrames(1);
        EXPECT_EQ(Shown(), c.shown);
        world.StepSeconds(0.85); // into the first tap
        EXPECT_EQ(HandTarget(), c.hand);
    }
}

TEST_F(TutorialTest, InStateTwoWithoutAPairTheBoughtPartnerBringsTheMergeHint) {
    StartScene();
    Storage::Money.SetValue(100);
    Tutorial::SetTutorialState(2);
    Restart();
    world.StepFrames(1);
    ASSERT_EQ(Shown(), "buy");
    ClickButton(tutorial().BuyCardButton);
    UnitBoughtDialog* bought = WaitFor<UnitBoughtDialog>(3);
    ASSERT_NE(bought, nullptr);
    Press(bought, "OkButton");
    world.StepSeconds(3);
    EXPECT_EQ(Shown(), "merge");
    auto [from, to] = EqualPair();
    ASSERT_GE(from, 0);
    DragSlot(from, to);
    world.StepFrames(2);
    EXPECT_EQ(Tutorial::TutorialState(), 3);
    EXPECT_EQ(Shown(), "battle hand");
}

// The tutorial sets itself up before the battle cycle's first load, so the state-4 top-up applies to
// the first load after a restart.
TEST_F(TutorialTest, InStateFourTheFirstLoadAfterARestartTopsTheMoneyUpToTheSecondPrice) {
    struct Case {
        int money, expected;
    };
    const int second = Tutorial::UnlockedPurchaseMoney(); // the second purchase's price
    for (const Case& c : {Case{second - 1, second}, Case{0, second}, Case{second + 20, second + 20}}) {
        SCOPED_TRACE(c.money);
        StartScene();
        Storage::Money.SetValue(c.money);
        Tutorial::SetTutorialState(4);
        Restart();
        EXPECT_EQ(Storage::Money.Value(), c.expected);
        battlefield().LoadNewBattle();
        world.StepFrames(1);
        EXPECT_EQ(Storage::Money.Value(), c.expected) << "once only";
    }
}

TEST_F(TutorialTest, TheHandTapsUpwardsOntoItsButtonOnceEveryLoop) {
    StartScene();
    world.StepFrames(1);
    Tutorial& t = tutorial();
    TutorialHand* hand = t.Hand->gameObject()->GetComponent<TutorialHand>();
    ASSERT_NE(hand, nullptr);
    const glm::vec3 button = t.BattleButton->position();
    EXPECT_NEAR(t.Hand->position().y, button.y - Tutorial::HAND_DROP, 0.5f) << "it starts below";
    ParticleSystem* burst = hand->ps.Get();
    ASSERT_NE(burst, nullptr);
    const int64_t before = burst->emittedCount();
    // One loop: 0.5 s of wait first, then up to the button, back down, a pause.
    float highest = -1e9f, lowest = 1e9f;
    for (int frame = 0; frame < (0.5 + TutorialHand::LOOP_SECONDS) * 60; ++frame) {
        world.StepFrames(1);
        highest = std::max(highest, t.Hand->position().y);
        lowest = std::min(lowest, t.Hand->position().y);
        EXPECT_NEAR(t.Hand->position().x, button.x, 0.01f);
    }
    EXPECT_NEAR(highest, button.y, 1.0f) << "up onto the button";
    EXPECT_NEAR(lowest, button.y - Tutorial::HAND_DROP, 0.01f);
    EXPECT_EQ(burst->emittedCount(), before + 1) << "one burst as it touches";
    world.StepSeconds(TutorialHand::LOOP_SECONDS);
    EXPECT_EQ(burst->emittedCount(), before + 2) << "and again every loop";
}

} // namespace
} // namespace ostrel
