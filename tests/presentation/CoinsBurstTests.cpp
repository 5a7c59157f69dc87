/*
 * Times a burst of coin images in frames of 1/60 s: the coins spread from the centre, wait, fly to
 * a counter and shrink to nothing. The fixture supplies ten hidden coins and the counter; each
 * test starts the burst, steps the world and compares the coins with the expected schedule.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "presentation/UICoinsAnimation.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class CoinsBurstTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Burst");
        go->transform()->SetPosition({100, 100, 0});
        burst = go->AddComponent<UICoinsAnimation>();
        for (int i = 0; i < 10; ++i) {
            GameObject* coin = GameObject::Create("Coin");
            coin->transform()->SetParent(go->transform(), false);
            // The offset from the centre makes a reset visible: a started coin must be at zero, an
            // untouched one still at (5, 5, 0).
            coin->transform()->SetLocalPosition({5, 5, 0});
            coin->SetActive(false);
            burst->coins.push_back(coin);
        }
        counter = GameObject::Create("Counter")->transform();
        counter->SetPosition({400, 900, 0});
    }
    Transform* coin(int i) { return burst->coins[static_cast<size_t>(i)]->transform(); }

    test::TestWorld world;
    UICoinsAnimation* burst = nullptr;
    Transform* counter = nullptr;
};

TEST_F(CoinsBurstTest, NoMoreCoinsFlyThanThereAreImagesAndTheLastLeavesAt0776) {
    // An amount of 25 is capped at the ten coins of the fixture; 50 is the largest distance a coin
    // spreads from the centre.
    burst->Animate(counter, 25, 50);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(burst->coins[static_cast<size_t>(i)]->activeSelf());
        EXPECT_EQ(coin(i)->localPosition(), glm::vec3(0)) << "every coin starts at the centre";
    }
    // The last coin has spread (at 9 × 0.036 + 0.2) and waits until 10 × 0.036 + 0.2 + 9 × 0.024 s.
    world.StepFrames(45); // 0.75 s: every coin has spread
    const glm::vec3 spread = coin(9)->localPosition();
    EXPECT_LE(glm::length(spread), 50.001f);
    EXPECT_NEAR(coin(9)->localScale().x, 0.7f, 1e-4);
    EXPECT_GT(glm::distance(coin(0)->position(), glm::vec3(100, 100, 0)), 1) << "the first is on its way";
    world.StepFrames(1); // 0.767 s
    EXPECT_EQ(coin(9)->localPosition(), spread) << "0.776 s not reached yet";
    world.StepFrames(1); // 0.783 s
    EXPECT_NE(coin(9)->localPosition(), spread);
    // 47 + 23 = 70 frames are 1.167 s, and the flight of 0.4 s ends at 1.176 s, so the coin
    // arrives in frame 71.
    world.StepFrames(23); // 1.167 s
    EXPECT_GT(glm::distance(coin(9)->position(), glm::vec3(400, 900, 0)), 0.01f) << "0.776 + 0.4 not reached";
    world.StepFrames(1); // 1.183 s
    EXPECT_NEAR(glm::distance(coin(9)->position(), glm::vec3(400, 900, 0)), 0, 1e-3);
    world.StepSeconds(0.5);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(burst->coins[static_cast<size_t>(i)]->activeSelf()) << "coins stay, at scale 0";
        EXPECT_NEAR(coin(i)->localScale().x, 0, 1e-4);
    }
}

TEST_F(CoinsBurstTest, TheTargetIsWhereItStoodWhenTheBurstBegan) {
    burst->Animate(counter, 1, 10);
    // The counter moves after the call, so the coin can end at the old place only if the position
    // was taken when the burst began.
    counter->SetPosition({-300, -300, 0});
    world.StepSeconds(1.0);
    EXPECT_NEAR(glm::distance(coin(0)->position(), glm::vec3(400, 900, 0)), 0, 1e-3);
    EXPECT_FALSE(burst->coins[1]->activeSelf()) << "one coin for an amount of one";
}

TEST_F(CoinsBurstTest, NothingHappensForNoCoins) {
    burst->Animate(counter, 0, 10);
    burst->Animate(counter, -3, 10);
    world.StepSeconds(1);
    for (const auto& c : burst->coins) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->transform()->localPosition(), glm::vec3(5, 5, 0));
    }
}

} // namespace
} // namespace ostrel
