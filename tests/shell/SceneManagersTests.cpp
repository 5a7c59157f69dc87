/*
 * Covers the small components that serve a whole scene: floating messages and the time-scale key,
 * screen shape detection, scaling by shape, hiding on creation and surviving scene loads. Each
 * test builds its objects by hand in a fresh world. Screen size, time scale and the ScreenUtils
 * measurements are set through static calls, so the tests set or reset them where their result
 * depends on them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/input/InputReplay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/FloatingTextAnimation.h"
#include "presentation/ScreenUtils.h"
#include "shell/AspectRatioScaler.h"
#include "shell/DDOL.h"
#include "shell/DisableOnAwake.h"
#include "shell/GMgr.h"
#include "shell/PlatformUtils.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class GMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Half of this size gives the centre (270, 480) that the message test expects.
        Screen::SetSize(540, 960);
        GameObject* text = GameObject::Create("FloatingText");
        text->AddComponent<RectTransform>();
        floating = text->AddComponent<FloatingTextAnimation>();
        floating->messageText = text->AddComponent<Text>();
    }
    // One test ends with the time scale at 5; putting it back keeps that speed out of the tests
    // that follow.
    void TearDown() override { Time::SetTimeScale(1); }
    GMgr* MakeManager() {
        GMgr* mgr = GameObject::Create("GMgr")->AddComponent<GMgr>();
        mgr->textAnimation = floating;
        return mgr;
    }

    test::TestWorld world;
    FloatingTextAnimation* floating = nullptr;
};

TEST_F(GMgrTest, ARefusalFloatsFromTheCentreOfTheScreen) {
    MakeManager();
    GMgr::AnimateTxt("Not enough money!", GMgr::ScreenCentre());
    EXPECT_TRUE(floating->gameObject()->activeSelf());
    EXPECT_EQ(floating->transform()->position(), glm::vec3(270, 480, 0));
    EXPECT_EQ(floating->messageText->text(), "Not enough money!");
    // By now the text has risen 100 units from its start, 480 + 100 = 580, with x unchanged.
    world.StepSeconds(1.7);
    EXPECT_NEAR(floating->transform()->position().x, 270, 1e-3);
    EXPECT_NEAR(floating->transform()->position().y, 580, 1e-3);
}

TEST_F(GMgrTest, WithoutAManagerOrAFloatingTextNothingShows) {
    // No manager exists yet. The second call below has a manager but no text to move, and both
    // must return quietly.
    GMgr::AnimateTxt("Board is full!", GMgr::ScreenCentre());
    EXPECT_FALSE(floating->gameObject()->activeSelf());
    GMgr* mgr = MakeManager();
    mgr->textAnimation = nullptr;
    GMgr::AnimateTxt("Board is full!", GMgr::ScreenCentre());
    EXPECT_FALSE(floating->gameObject()->activeSelf());
    EXPECT_FALSE(world.Logged("error"));
}

TEST_F(GMgrTest, TheTKeySwitchesTheTimeScaleBetweenOneAndFive) {
    MakeManager();
    std::vector<std::string> errors;
    auto script = InputScript::Parse(R"({"frame": 1, "type": "key", "key": "T"}
{"frame": 3, "type": "key", "key": "T"})",
                                     "t", errors);
    ASSERT_TRUE(script);
    // Held in an optional so that the first replay can be destroyed before the second is built.
    std::optional<InputReplay> replay(std::in_place, std::move(*script));
    // These two steps take in the press scripted for frame 1, and the next two the press for frame
    // 3.
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 5);
    EXPECT_TRUE(world.Logged("Timescale"));
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // Neither of the two toggled speeds, to show that the key tests for five and does not
    // alternate blindly.
    Time::SetTimeScale(2);
    replay.reset();
    replay.emplace(*InputScript::Parse(R"({"frame": 0, "type": "key", "key": "T"})", "t", errors));
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 5) << "any speed but five goes to five";
}

struct ShapeCase {
    int width, height;
    AspectRatio ratio;
};

// The tolerance is tight on purpose: as width over height, 1080x2340 is about 0.4615 and 1080x2400
// is 0.45, little more than a hundredth apart, and each must get its own ratio.
TEST(PlatformUtilsTest, TheScreenShapeIsTheFirstRatioWithinOneHundredth) {
    const ShapeCase cases[] = {
        {1080, 1920, AspectRatio::RATIO_9_16},   {1080, 2400, AspectRatio::RATIO_20_9},
        {1080, 2340, AspectRatio::RATIO_19x5_9}, {1000, 1000, AspectRatio::RATIO_2_2},
        {1536, 2048, AspectRatio::RATIO_3_4},    {1200, 1920, AspectRatio::RATIO_5_8},
        {1080, 1620, AspectRatio::RATIO_2_3},    {600, 1000, AspectRatio::RATIO_3_5},
    };
    for (const ShapeCase& c : cases) {
        test::TestWorld world;
        // The measured view is static and outlives the world, so each case clears it before
        // measuring its own screen, and again afterwards so that no later test sees it.
        ScreenUtils::ResetStatics();
        Screen::SetSize(c.width, c.height);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        Camera* camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        GameObject::Create("Utils")->AddComponent<ScreenUtils>();
        EXPECT_EQ(PlatformUtils::GetAspectRatio(), c.ratio) << c.width << "x" << c.height;
        ScreenUtils::ResetStatics();
    }
    // Before the view is measured the shape is unknown, which counts as any other shape.
    EXPECT_EQ(PlatformUtils::AspectRatioOf(0.0f / 0.0f), AspectRatio::RATIO_2_2);
}

TEST(AspectRatioScalerTest, EachShapeTakesItsFactorAndTwentyByNineTakesNineteenAndAHalf) {
    test::TestWorld world;
    AspectRatioScaler* scaler = GameObject::Create("Buttons")->AddComponent<AspectRatioScaler>();
    // Set after creation but before the first frame, which is when the scale is applied.
    // RATIO_9_16 is left alone to show the default factor of 1.
    scaler->RATIO_19x5_9 = 0.95f;
    scaler->RATIO_2_2 = 0.8f;
    scaler->RATIO_3_4 = 0.85f;
    EXPECT_FLOAT_EQ(scaler->FactorFor(AspectRatio::RATIO_20_9), 0.95f);
    EXPECT_FLOAT_EQ(scaler->FactorFor(AspectRatio::RATIO_3_4), 0.85f);
    EXPECT_FLOAT_EQ(scaler->FactorFor(AspectRatio::RATIO_9_16), 1);
    // No measured view: the square screens' factor, on all three axes, when the component starts.
    ScreenUtils::ResetStatics();
    // The unmeasured view counts as RATIO_2_2, so the 0.8 set above becomes the scale.
    world.StepFrames(1);
    EXPECT_EQ(scaler->transform()->localScale(), glm::vec3(0.8f));
}

TEST(SceneGlueTest, DisableOnAwakeHidesItsObjectAndDDOLKeepsARootAcrossLoads) {
    test::TestWorld world;
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<DisableOnAwake>();
    EXPECT_FALSE(hidden->activeSelf());

    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<DDOL>();
    GameObject* child = GameObject::Create("Child");
    // The parent is set before DDOL is added, as the root check runs on adding. The child is
    // refused with a log line, which leaves Kept as the one persistent root.
    child->transform()->SetParent(kept->transform(), false);
    child->AddComponent<DDOL>();
    EXPECT_TRUE(world.Logged("only a root object can survive scene loads"));
    EXPECT_EQ(world.engine().persistentScene().rootCount(), 1u);
}

} // namespace
} // namespace ostrel
