// The shipped main scene's floating messages and the enemy's coin, as a player meets them.
#include <gtest/gtest.h>

#include <string>

#include "app/ArmyScene.h"
#include "battle/UnitController.h"
#include "battle/UnitData.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "presentation/CoinAnimation.h"
#include "presentation/FloatingTextAnimation.h"
#include "presentation/ScreenTextAnimation.h"
#include "presentation/UICoinsAnimation.h"
#include "shell/AspectRatioScaler.h"
#include "shell/DialogMgr.h"
#include "shell/GMgr.h"
#include "shell/GamePool.h"
#include "shell/MenuPool.h"
#include "shell/PlatformUtils.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// The shipped main scene on a 540 × 960 portrait screen, its first battle loaded.
class UiAnimationContentTest : public test::ArmySceneTest {
protected:
    void SetUp() override {
        ArmySceneTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so without this
        // check the scene would be started on a half-prepared world.
        if (HasFatalFailure()) return;
        // Must come before StartScene: the scene takes its screen measures while it is being
        // created, and the positions expected below assume this size.
        Screen::SetSize(540, 960);
        StartScene();
    }
};

TEST_F(UiAnimationContentTest, ARefusalFloatsAtTheScreenCentreAboveTheInterface) {
    ASSERT_NE(GMgr::Instance(), nullptr);
    FloatingTextAnimation* floating = GMgr::Instance()->textAnimation.Get();
    ASSERT_NE(floating, nullptr);
    // GMgr's reference and the singleton have to be the same object, because other code reaches
    // the message by either way. It starts hidden.
    EXPECT_EQ(floating, FloatingTextAnimation::Instance());
    EXPECT_FALSE(floating->gameObject()->activeSelf());

    GMgr::AnimateTxt("Not enough money!", GMgr::ScreenCentre());
    Transform* t = floating->transform();
    EXPECT_TRUE(floating->gameObject()->activeInHierarchy());
    EXPECT_EQ(t->position(), glm::vec3(270, 480, 0));
    EXPECT_EQ(t->parent()->GetChild(t->parent()->childCount() - 1), t) << "drawn over the rest of the canvas";
    // A refusal made inside a dialog ("one more" without the money) floats over the dialog.
    const Canvas* canvas = t->parent()->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(DialogMgr::Instance(), nullptr);
    ASSERT_TRUE(DialogMgr::Instance()->currentCanvas);
    // Both sides climb to their root canvas, as the comparison is between whole canvases and not
    // between nested parts of them.
    EXPECT_GT(canvas->rootCanvas()->sortingOrder,
              DialogMgr::Instance()->currentCanvas->rootCanvas()->sortingOrder);
    EXPECT_EQ(floating->messageText->text(), "Not enough money!");
    world.StepSeconds(3);
    EXPECT_FALSE(floating->gameObject()->activeSelf());

    // Here the position is a fraction of the screen: 0.5 of 540 x 960 is (270, 480), the same
    // point that ScreenCentre gave in pixels above.
    ScreenTextAnimation::Animate("DeveloperModeForced set to 1", {0.5f, 0.5f});
    ASSERT_NE(ScreenTextAnimation::Instance(), nullptr);
    EXPECT_EQ(ScreenTextAnimation::Instance()->transform()->position(), glm::vec3(270, 480, 0));
    for (const std::string& line : world.logLines())
        EXPECT_NE(line.rfind("error:", 0), 0u) << line;
}

TEST_F(UiAnimationContentTest, AKilledEnemysCoinShowsItsKillMoneyAboveIt) {
    UnitController* enemy = nullptr;
    for (const auto& unit : References::AliveUnits())
        if (unit && !unit->PlayerSide()) enemy = unit.Get();
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(enemy->UnitData);
    // Money and position are copied before the hit, so the expected values do not depend on what
    // dying does to the unit.
    const int money = enemy->UnitData->KillMoney;
    const glm::vec3 at = enemy->transform()->position();
    enemy->ReceiveDamage(1e9f);

    GameObject* coin = nullptr;
    // A record that is not ready is a copy currently handed out. With a single kill made by the
    // test, that is the coin it is looking for.
    for (const PoolObject& record : *GamePool::Instance()->CopiesOf("CoinAnimation"))
        if (!record.ready) coin = record.gob.Get();
    ASSERT_NE(coin, nullptr);
    CoinAnimation* animation = coin->GetComponent<CoinAnimation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->CountText);
    EXPECT_EQ(animation->CountText->text(), "+" + std::to_string(money));
    // No frame has run since the hit, so the coin is still exactly at its starting point, 2 units
    // above the enemy.
    EXPECT_EQ(coin->transform()->position(), at + glm::vec3(0, 2, 0));
    world.StepSeconds(0.5);
    // The coin started at +2, so passing +2.5 means that it climbed at least half a unit in half a
    // second.
    EXPECT_GT(coin->transform()->position().y, at.y + 2.5f) << "it rises";
    // By now 1.8 s have passed since the kill, enough for the coin to finish and be switched off
    // for reuse.
    world.StepSeconds(1.3);
    EXPECT_FALSE(coin->activeSelf()) << "back in the pool";
}

// A purchase refused for want of money floats its reason over the middle of the board.
TEST_F(UiAnimationContentTest, ARefusedPurchaseFloatsItsReason) {
    Storage::Money.SetValue(0);
    UnitSpawner* spawner = world.engine().FindObjectOfType<UnitSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_FALSE(spawner->OnBuyUnitClicked(false));
    // No frame is stepped between the refusal and these checks: the message is shown within the
    // click call itself.
    FloatingTextAnimation* floating = FloatingTextAnimation::Instance();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->gameObject()->activeInHierarchy());
    EXPECT_EQ(floating->messageText->text(), "Not enough money!");
    EXPECT_EQ(floating->transform()->position(), glm::vec3(270, 480, 0));
}

// The screen's measures are taken from the main camera as the scene is created, so a 9:16 phone is
// told apart and keeps its bottom buttons at full size.
TEST_F(UiAnimationContentTest, APortraitPhoneKeepsTheBottomButtonsWhole) {
    // 540 / 960 is 0.5625, which is exactly 9 / 16.
    EXPECT_EQ(PlatformUtils::GetAspectRatio(), AspectRatio::RATIO_9_16);
    std::vector<AspectRatioScaler*> scalers = world.engine().FindObjectsOfType<AspectRatioScaler>();
    // Fatal because scalers[0] is used next, and exactly one because a second scaler would go
    // unchecked.
    ASSERT_EQ(scalers.size(), 1u);
    EXPECT_EQ(scalers[0]->transform()->localScale(), glm::vec3(1));
}

// The menu pool hands out the coin burst ready to fly its ten coins to a counter.
TEST_F(UiAnimationContentTest, TheCoinBurstFromTheMenuPoolFliesItsCoinsToTheCounter) {
    ASSERT_NE(MenuPool::Instance(), nullptr);
    EXPECT_TRUE(world.Logged("Loaded MenuPoolPrefabs: 1"));
    GameObject* burst = MenuPool::Instance()->Spawn("CoinsBurst");
    ASSERT_NE(burst, nullptr);
    UICoinsAnimation* coins = burst->GetComponent<UICoinsAnimation>();
    ASSERT_NE(coins, nullptr);
    ASSERT_EQ(coins->coins.size(), 10u);
    // A bare object is enough for the counter, as the flight needs only a transform to aim at.
    GameObject* counter = GameObject::Create("Counter");
    counter->transform()->SetPosition({400, 900, 0});
    // Four of the ten coins are asked for, so indices 0 to 3 must reach (400, 900) and the other
    // six must stay at scale 0.
    coins->Animate(counter->transform(), 4, 80);
    // Long enough for all four coins to land; checked earlier, some could still be on their way.
    world.StepSeconds(1.2);
    for (size_t i = 0; i < coins->coins.size(); ++i) {
        ASSERT_TRUE(coins->coins[i]) << i;
        if (i < 4)
            EXPECT_NEAR(glm::distance(coins->coins[i]->transform()->position(), glm::vec3(400, 900, 0)), 0,
                        1e-3)
                << i;
        else
            EXPECT_FLOAT_EQ(coins->coins[i]->transform()->localScale().x, 0) << "unused coins stay hidden";
    }
}

} // namespace
} // namespace ostrel
