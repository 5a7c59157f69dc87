/*
 * Checks the conversions between percentages of the screen and world units, and the helpers that
 * place and size objects with them. The fixture builds a camera and a ScreenUtils component whose
 * static values the TransformUtils calls then depend on. A separate test without the fixture
 * covers those calls when the values have been reset.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ScreenUtils.h"
#include "presentation/TransformUtils.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// A portrait 9:16 screen seen by an orthographic camera of size 5: W = 5.625, H = 10.
class ScreenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive a test's world, so they are cleared here and again in TearDown to keep
        // one test's screen out of the next.
        ScreenUtils::ResetStatics();
        Screen::SetSize(1080, 1920);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        Camera* camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        // Added last, once the screen size and the tagged camera exist: height is 2 * 5 = 10 and
        // width 10 * 1080 / 1920 = 5.625.
        GameObject::Create("Utils")->AddComponent<ScreenUtils>();
    }
    void TearDown() override { ScreenUtils::ResetStatics(); }
    test::TestWorld world;
};

TEST_F(ScreenLayoutTest, PercentConversionsOfAPortraitView) {
    EXPECT_FLOAT_EQ(ScreenUtils::ScreenWidth(), 5.625f);
    EXPECT_FLOAT_EQ(ScreenUtils::ScreenHeight(), 10);
    EXPECT_FLOAT_EQ(ScreenUtils::ASPECT_RATIO, 0.5625f);
    // Positions count from the centre at 50 percent: -50 vertically gives (-50 - 50) / 100 * 10 =
    // -10. Sizes have no such offset, so a height of 2.5 is simply 25 percent.
    EXPECT_EQ(TransformUtils::PercentToXY(50, 50), glm::vec2(0, 0));
    EXPECT_EQ(TransformUtils::PercentToXY(50, -50), glm::vec2(0, -10));
    EXPECT_FLOAT_EQ(TransformUtils::PercentToX(150), 5.625f);
    EXPECT_FLOAT_EQ(TransformUtils::XToPercent(0), 50);
    EXPECT_FLOAT_EQ(TransformUtils::XToPercent(1, 4), 75);
    EXPECT_FLOAT_EQ(TransformUtils::HeightToPercent(2.5f), 25);
}

TEST_F(ScreenLayoutTest, PlacingAndSizing) {
    GameObject* go = GameObject::Create("sprite");
    go->transform()->SetPosition({1, 1, 7});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->size = {2, 1};
    TransformUtils::SetPercentXY(sprite, 0, 100);
    EXPECT_EQ(go->transform()->position(), glm::vec3(-2.8125f, 5, 7)) << "top-left corner, z kept";
    TransformUtils::SetPercentWidth(sprite, 50);
    // Half the view is 2.8125 units and the sprite is 2 wide, so the scale becomes 1.40625.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 5.625f / 2 / 100 * 50);
    EXPECT_FLOAT_EQ(TransformUtils::WidthInPercent(sprite), 50);

    GameObject* panel = GameObject::Create("panel");
    auto* rect = panel->AddComponent<RectTransform>();
    TransformUtils::SetPercentWidth(rect, 50);
    // A RectTransform is sized in screen pixels, not world units: half of 1080.
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 540);
}

TEST(ScreenLayoutUnset, ConversionsToWorldUnitsGiveZeroBeforeCapture) {
    test::TestWorld world;
    ScreenUtils::ResetStatics();
    EXPECT_EQ(TransformUtils::PercentToX(30), 0);
}

} // namespace
} // namespace ostrel
