// The chest, victory and defeat dialogs and the key panel as the shipped main scene has them.
#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "army/ArmyTypes.h"
#include "army/Squad.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/PublisherSdk.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CardsMgr.h"
#include "progression/FloatVariable.h"
#include "progression/KeyBubble.h"
#include "progression/KeyPanel.h"
#include "progression/LevelFailedDialog.h"
#include "progression/MoneyEarnedThisBattleView.h"
#include "progression/OpenChestDialog.h"
#include "progression/ProgressionTypes.h"
#include "progression/VictoryDialog.h"
#include "shell/DialogMgr.h"
#include "shell/HapticsSystem.h"
#include "shell/HeadlessHapticsBackend.h"
#include "shell/ScreenLoadTransition.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Checks what the dialogs and key displays show, and when, by driving the loaded scene on the test
// world's stepped clock. SetUp starts a game from nothing; a test then makes a dialog through
// DialogMgr or takes a component from the scene, acts on it, and steps to just before and just
// after the moment of interest. Haptics are read back from the headless backend's records. The
// managers and events are reached through static members, so state is reset both before and after
// a test. TearDown turns logged errors and warnings into failures, so the tests don't look for
// them themselves.
class MainSceneDialogs : public ::testing::Test {
protected:
    // The order matters: the store is bound before the content and scene load, so what they read
    // or write at start goes to this test's own store. The haptic records are cleared last, so
    // that counts and indexes in the tests start from zero after the scene's first half second. A
    // failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        RegisterGameTypes();
        Reset();
        auto opened = StoreDatabase::OpenInFolder(world.dataDir());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        store = std::move(opened.database);
        PlayerPrefs::Bind(store.get());
        ASSERT_EQ(world.LoadShippedContent(), "");
        ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
        world.StepSeconds(0.5);
        haptics().ClearRecords();
    }
    // The store is unbound here because PlayerPrefs was given only a raw pointer, and the fixture
    // destroys the store right afterwards, before the world.
    void TearDown() override {
        // Searching with rfind from position 0 can match only at the start of the line, so a line
        // that merely mentions "error:" further in does not fail the test.
        for (const std::string& line : world.logLines())
            EXPECT_TRUE(line.rfind("error:", 0) != 0 && line.rfind("warning:", 0) != 0) << line;
        PlayerPrefs::Bind(nullptr);
        Reset();
    }
    static void Reset() { StaticState::ResetAll(); }
    static HeadlessHapticsBackend& haptics() { return *HapticsSystem::Get().headless(); }
    static CardsMgr& cards() { return *CardsMgr::Instance(); }
    // A chest dialog for the kind holding `count` cards, shown.
    OpenChestDialog* Show(UnitType kind, int count) {
        // The count is overwritten, not raised, and it already includes the card being presented:
        // 1 means the first card of its kind. It is set before the dialog is made, so the message
        // is built from it.
        cards().CardsCount[kind] = count;
        OpenChestDialog* chest = DialogMgr::Instance()->Create<OpenChestDialog>();
        if (!chest) return nullptr;
        chest->Initialize(cards().GetSquad(kind));
        chest->RequestShow();
        return chest;
    }
    // Gives the time of the i-th heavy impact, counted from 0, skipping other presets. It returns
    // -1 when there are fewer, so a test can also prove that no further impact came: after two
    // impacts, index 2 gives -1.
    double HeavyImpactTime(size_t i) {
        std::vector<double> times;
        for (const HapticRecord& r : haptics().records())
            if (r.preset == HapticPreset::HeavyImpact) times.push_back(r.time);
        return i < times.size() ? times[i] : -1;
    }

    test::TestWorld world;
    std::unique_ptr<StoreDatabase> store;
};

TEST_F(MainSceneDialogs, TheCardIsPresentedWithItsNewOrDuplicateMessage) {
    // The counts sit around the upgrade thresholds. With 2 cards 1 more is needed, so 3 upgrades;
    // with 6 cards 3 more are needed, so the next threshold is 9; 17 brings the last level, so 18
    // can only report the maximum.
    struct Case {
        int count;
        const char* message;
    } cases[] = {{1, "New Unit!"},
                 {2, "Duplicate!\nNeed 1 more to upgrade"},
                 {3, "Duplicate!\nUnit upgraded!"},
                 {6, "Duplicate!\nNeed 3 more to upgrade"},
                 {17, "Duplicate!\nUnit upgraded!"},
                 {18, "Duplicate!\nMax level reached!"}};
    for (const Case& c : cases) {
        OpenChestDialog* chest = Show(UnitType::Bomber, c.count);
        ASSERT_NE(chest, nullptr);
        // No frame has run since Show, so the texts and the picture must be filled in at once and
        // not by a later update.
        EXPECT_EQ(chest->IsDuplicateText->text(), c.message) << c.count << " cards";
        EXPECT_EQ(chest->CardName->text(), "Bomber");
        EXPECT_EQ(chest->CardRarity->text(), "Rare");
        ASSERT_NE(chest->CardSprite->sprite.Get(), nullptr) << "the card's picture";
        chest->Hide(true);
    }
}

// The chest panel is fully in 0.55 s after Initialize; the opening ends with the card panel popping
// in 1.9 s after the press, with heavy impulses at the landing (0.55 s) and at the burst (1.9 s).
TEST_F(MainSceneDialogs, TheOpeningPlaysItsStepsAtTheirTimes) {
    int fullyShown = 0;
    double shownAt = -1;
    // The handler refers to this test's locals, so the event must not fire after the body has
    // ended.
    OpenChestDialog::OnDialogFullyShownEvent.Add([&] {
        ++fullyShown;
        shownAt = Time::timeAsDouble();
    });
    const double made = Time::timeAsDouble();
    OpenChestDialog* chest = Show(UnitType::Archer, 1);
    ASSERT_NE(chest, nullptr);
    world.StepSeconds(1);
    EXPECT_EQ(fullyShown, 1);
    // The tolerance of 0.02 s is a little more than one frame at 60 frames a second (about 0.017
    // s), as a step is noticed only on a frame.
    EXPECT_NEAR(shownAt - made, 0.55, 0.02);

    auto* youGot = chest->transform()->Find("YouGotPanel");
    ASSERT_NE(youGot, nullptr);
    EXPECT_FALSE(youGot->gameObject()->activeSelf());
    const double pressed = Time::timeAsDouble();
    chest->OpenChestClicked();
    EXPECT_TRUE(chest->BG1->activeSelf());
    EXPECT_TRUE(chest->BG2->activeSelf());
    EXPECT_FALSE(chest->MainPanel->activeSelf());
    Transform* icon = chest->transform()->Find("AnimationPanel/ChestIcon");
    Transform* landing = chest->transform()->Find("AnimationPanel/FirstWaypoint");
    ASSERT_TRUE(icon && landing);
    // No time has passed since the press, so this is the icon's starting place.
    EXPECT_GT(icon->position().y, landing->position().y + 300) << "the chest drops in from above";
    // Counted from the press, the checks fall at 0.6 s (just after the landing at 0.55), 1.8 s
    // (just before the burst at 1.9), 2.0 s (just after it) and 2.5 s (the card panel's pop has
    // settled at full size).
    world.StepSeconds(0.6);
    EXPECT_NEAR(glm::distance(icon->position(), landing->position()), 0, 0.01f) << "landed";
    EXPECT_LT(icon->localScale().y, 1) << "squashed by the landing";
    world.StepSeconds(1.2);
    EXPECT_FALSE(youGot->gameObject()->activeSelf()) << "the chest is still on its way";
    world.StepSeconds(0.2);
    EXPECT_TRUE(youGot->gameObject()->activeSelf());
    EXPECT_NEAR(HeavyImpactTime(0) - pressed, 0.55, 0.02);
    EXPECT_NEAR(HeavyImpactTime(1) - pressed, 1.9, 0.02);
    EXPECT_EQ(HeavyImpactTime(2), -1);
    auto* burst = chest->transform()->Find("ChestOpenPS");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetComponent<ParticleSystem>()->emittedCount(), 100);
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(youGot->localScale().x, 1);
}

// Closing the dialog during the opening ends the opening with it: no late haptic, no card panel.
TEST_F(MainSceneDialogs, ClosingDuringTheOpeningLeavesNothingBehind) {
    OpenChestDialog* chest = Show(UnitType::Archer, 1);
    ASSERT_NE(chest, nullptr);
    world.StepSeconds(1);
    chest->OpenChestClicked();
    // The dialog closes 0.2 s into the opening, before the first impact at 0.55 s. The 3 s that
    // follow run past both impact times, so a step left running would show up as a recorded
    // preset.
    world.StepSeconds(0.2);
    chest->Hide(true);
    world.StepSeconds(3);
    EXPECT_EQ(world.engine().FindObjectOfType<OpenChestDialog>(), nullptr);
    EXPECT_EQ(haptics().Count(HapticRecordKind::Preset), 0u);
}

TEST_F(MainSceneDialogs, TheKeyPanelShowsUpToThreeKeys) {
    KeyPanel* panel = world.engine().FindObjectOfType<KeyPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->keys.size(), 3u);
    auto shown = [&] {
        int n = 0;
        for (const Ref<Image>& key : panel->keys)
            n += key->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    // The panel's back and its empty slots show only with a key to show.
    auto panelShown = [&] {
        bool any = false;
        for (const Ref<GameObject>& part : panel->shownWithKeys)
            any = any || part->activeSelf();
        return any;
    };
    ASSERT_FALSE(panel->shownWithKeys.empty());
    EXPECT_EQ(shown(), 0) << "a fresh game holds no key";
    EXPECT_FALSE(panelShown()) << "and shows no empty key panel";
    // The counts go up and down so that icons must also switch off again. Only the icons are
    // limited to 0 to 3; Count() keeps the raw number, so 5 keys show 3 icons and still count 5,
    // and -2 shows none and counts -2. No frame runs after SetKeys, so the panel has to follow at
    // once.
    struct Case {
        int keys, shown;
    } cases[] = {{5, 3}, {2, 2}, {-2, 0}, {3, 3}, {0, 0}};
    for (const Case& c : cases) {
        Storage::SetKeys(c.keys);
        EXPECT_EQ(shown(), c.shown) << c.keys << " keys";
        EXPECT_EQ(panelShown(), c.shown > 0) << c.keys << " keys";
        EXPECT_EQ(panel->Count(), c.keys);
    }
    // A count past the icons pops none and complains of nothing.
    panel->SetKeyCount(4);
    panel->Animate();
    // With 2 keys the icon that pops is keys[1], the last one held. With 4 keys that place would
    // be keys[3], past the three icons, so nothing may be touched there.
    panel->SetKeyCount(2);
    panel->Animate();
    // The scale is zero before a frame has run, so the key is never drawn at full size ahead of
    // its pop.
    EXPECT_EQ(panel->keys[1]->transform()->localScale().x, 0) << "the second key pops in";
    world.StepSeconds(1.1);
    EXPECT_NEAR(panel->keys[1]->transform()->localScale().x, 1, 1e-4);
}

// The victory dialog's panels are in 0.9 s after it is made (0.15 s delay, 0.75 s pop).
TEST_F(MainSceneDialogs, TheVictoryIsFullyShownNineTenthsOfASecondAfterItIsMade) {
    double shownAt = -1;
    VictoryDialog::OnDialogFullyShownEvent.Add([&] { shownAt = Time::timeAsDouble(); });
    VictoryDialog* victory = DialogMgr::Instance()->Create<VictoryDialog>();
    ASSERT_NE(victory, nullptr);
    const double made = Time::timeAsDouble();
    victory->Initialize(world.engine().FindObjectOfType<Battlefield>());
    victory->RequestShow();
    // The steps end at 0.8 s and 1.0 s, on either side of the 0.9 s due time; -1 means the event
    // has not fired yet.
    world.StepSeconds(0.8);
    EXPECT_EQ(shownAt, -1);
    world.StepSeconds(0.2);
    EXPECT_NEAR(shownAt - made, 0.9, 0.02);
    EXPECT_TRUE(victory->BackButtonHideAvailable()) << "and takes input";
}

// The defeat dialog's Continue covers the screen, closes the dialog under the cover and uncovers,
// leaving the battle as it was.
TEST_F(MainSceneDialogs, TheDefeatDialogsContinueOnlyCoversItsOwnClosing) {
    LevelFailedDialog* failed = DialogMgr::Instance()->Create<LevelFailedDialog>();
    ASSERT_NE(failed, nullptr);
    failed->Initialize(12);
    failed->RequestShow();
    world.StepSeconds(0.5);
    // Taken before Continue is pressed, to compare at the end: loading a battle would be expected
    // to disturb the level or the squads.
    const int level = Storage::BattlefieldLevel.Value();
    const size_t squads = References::AliveSquads().size();
    Transform* coverObject = ScreenLoadTransition::Instance()->transform()->Find("ScreenCover");
    ASSERT_NE(coverObject, nullptr);
    CanvasGroup* cover = coverObject->GetComponent<CanvasGroup>();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->gameObject()->activeSelf());

    failed->ContinueClicked();
    // The checks fall at 0.35, 0.7 and 1.2 s after the press. At 0.35 s the cover must already be
    // opaque while the dialog still exists, or the player would see it vanish.
    world.StepSeconds(0.35);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(cover->alpha(), 1) << "covered";
    EXPECT_NE(world.engine().FindObjectOfType<LevelFailedDialog>(), nullptr) << "not hidden before 0.4 s";
    world.StepSeconds(0.35);
    EXPECT_EQ(world.engine().FindObjectOfType<LevelFailedDialog>(), nullptr) << "closed under the cover";
    world.StepSeconds(0.5);
    EXPECT_FALSE(cover->gameObject()->activeSelf()) << "uncovered";
    EXPECT_FALSE(DialogMgr::Instance()->AreThereActiveDialogs);
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), level);
    EXPECT_EQ(References::AliveSquads().size(), squads) << "no battle is loaded";
}

// The key bubble's key rocks and swells for ever: rocked to -5 degrees at 0.2 s, swollen after the
// rocking, and rocking again once a loop (at most 2.2 s) has passed.
TEST_F(MainSceneDialogs, TheKeyBubblesKeyWobblesWithoutEnd) {
    GameObject* bubble = GameObject::Create("KeyBubble");
    GameObject* keyObject = GameObject::Create("Key");
    keyObject->transform()->SetParent(bubble->transform(), false);
    auto* wobble = bubble->AddComponent<KeyBubble>();
    // The image has to be set before the first frame, because Start builds the loop on it.
    wobble->key = keyObject->AddComponent<Image>();
    Transform* key = keyObject->transform();
    world.StepFrames(1); // Start builds the loop
    world.StepSeconds(0.2);
    // Euler angles are read back as 0 to 360, so -5 degrees appears as 355.
    EXPECT_NEAR(key->localEulerAngles().z, 355, 1.5f) << "rocked to -5 degrees (within a frame)";
    world.StepSeconds(0.85);
    EXPECT_GT(key->localScale().x, 1.0f) << "swelling after the rocking";
    // Three of the longest loops, 6.6 s, so a wobble that played only once would have come to rest
    // by now.
    world.StepSeconds(2.2 * 3);
    const float before = key->localEulerAngles().z;
    world.StepSeconds(0.1);
    // Either sign of movement will do, since the key may be swelling without turning at this
    // moment. A key at rest would keep its angle and a scale of 1, and fail both.
    EXPECT_TRUE(key->localEulerAngles().z != before || key->localScale().x != 1) << "still wobbling";
    Destroy(bubble);
    world.StepFrames(1);
}

// The earned panel pulses at every kill's money: a short swell that settles, never shrinking far.
TEST_F(MainSceneDialogs, TheEarnedPanelSwellsAndNeverShrinksMidPulse) {
    Battlefield* battlefield = world.engine().FindObjectOfType<Battlefield>();
    // Set through a static call, so the test clears it again in its last line.
    PublisherSdk::SetDataFolder(world.dataDir());
    battlefield->StartBattle(); // the panel shows during battles
    world.StepFrames(1);
    MoneyEarnedThisBattleView* view = world.engine().FindObjectOfType<MoneyEarnedThisBattleView>();
    ASSERT_NE(view, nullptr);
    // The starting values lie outside the expected range, so the first sampled frame replaces
    // both.
    float lowest = 10, highest = 0;
    for (int kill = 0; kill < 3; ++kill) {
        battlefield->MoneyEarnedThisBattle->Add(5);
        // The pulses get 20, 4 and 20 frames. The third payment therefore arrives about 0.07 s
        // into the second pulse and restarts it while the panel is still moving; the last 20
        // frames, a third of a second, let it settle.
        for (int frame = 0; frame < (kill == 1 ? 4 : 20); ++frame) { // a quick second kill restarts it
            world.StepFrames(1);
            lowest = std::min(lowest, view->transform()->localScale().x);
            highest = std::max(highest, view->transform()->localScale().x);
        }
    }
    EXPECT_GT(highest, 1.1f) << "a visible swell";
    EXPECT_GT(lowest, 0.9f) << "no shrink to 40 %";
    // A restart that took the swollen size as its resting size would end above 1 here.
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 1.0f) << "settled";
    PublisherSdk::SetDataFolder({});
}

} // namespace
} // namespace ostrel
